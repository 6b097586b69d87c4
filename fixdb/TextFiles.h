#pragma once
// Text files of the program: fix files and the status file. Files are opened in binary mode; lines are
// written with CR LF and read whether they end in CR LF or LF. Failures of the system raise InOutError
// with the text the user sees ("File not found", "File access denied", "Disk full", "I/O error N").

#include <cstddef>
#include <fstream>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// Opens fileName for reading. Raises InOutError when it does not exist ("File not found"), is a folder
// or may not be read ("File access denied"), or cannot be opened for another reason.
std::ifstream OpenForReading(const std::string& fileName);

// Reads the next line of in into line: the characters up to the next LF or the end of the file, without
// the LF and without a CR right before it (or right before the end of the file). Only the first `keep`
// characters are kept; the rest of the line is skipped. Any byte, NUL included, is kept as it is.
// Sets in's eofbit when nothing follows the line, so in.eof() tells that the line read was the last one;
// at the end of the file the line is empty. Returns false, with in's badbit set, when reading failed
// (or the stream had failed before). A line of any length costs no more memory than `keep`.
bool ReadTextLine(std::istream& in, std::string& line, std::size_t keep);

// Writes text and CR LF. Raises InOutError when the stream reports a failure.
void WriteTextLine(std::ostream& out, std::string_view text);

// Writes a file without ever destroying the one that was there: writeContent writes the whole content
// into a new file in the same folder, which then replaces fileName in one step with the old file's
// permissions and, as far as the process may, its owner and group. Symbolic links are followed, also a
// link to no file yet, so the file the link names is written. A file that may not be opened for writing
// is refused ("File access denied") and stays as it is. Where the folder takes no new file, a file that
// may be written is written in place: the whole content is made first, the room it needs is reserved
// before the file is changed, and a write that fails all the same puts the old content back. A device or
// pipe is always written in place. When anything else fails, including an exception from writeContent,
// the new file is removed, fileName is left as it was and the failure is raised (InOutError for the
// system's failures). Saving into a folder also removes the new files that earlier saves of this user
// left there when they were killed before the end.
void WriteFileReplacing(const std::string& fileName, const std::function<void(std::ostream&)>& writeContent);
