# Writes the licence notice of the derived fonts: our header followed by the original fonts' copyright
# and licence text. Called as: cmake -DHEAD=... -DLICENCE=... -DOUTPUT=... -P notice.cmake
file(READ "${HEAD}" head)
file(READ "${LICENCE}" licence)
file(WRITE "${OUTPUT}" "${head}${licence}")
