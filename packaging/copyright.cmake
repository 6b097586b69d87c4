# Writes the package's copyright file: our header, then the copyright and licence of the fonts that the
# derived screen fonts come from, taken from that font package's own copyright file (its paragraph for
# "Files: *"). Called as: cmake -DHEAD=... -DFONTS=... -DOUTPUT=... -P copyright.cmake
file(READ "${HEAD}" head)
file(READ "${FONTS}" fonts)
string(FIND "${fonts}" "\nFiles: *\n" start)
if(start LESS 0)
  message(FATAL_ERROR "${FONTS} has no paragraph for \"Files: *\"")
endif()
math(EXPR start "${start} + 10")
string(SUBSTRING "${fonts}" ${start} -1 rest)
# The paragraph ends at the first empty line.
string(FIND "${rest}" "\n\n" end)
if(end GREATER_EQUAL 0)
  string(SUBSTRING "${rest}" 0 ${end} rest)
endif()
string(STRIP "${rest}" rest)
file(WRITE "${OUTPUT}" "${head}${rest}\n")
