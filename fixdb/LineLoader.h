#pragma once
// The loading of a whole line file into a store on several cores, with the entries, the order of the
// Add calls and the failures of reading it line by line on one thread.
//
// The calling thread reads the lines in chunks of ChunkLines and adds the entries to the store in file
// order. A file that reaches ThreadedFromLines lines with more to come is shared: the threads of a
// ParallelWork parse the chunks read and not yet added (at most ChunksPerThread per helper are held),
// the first waiting chunk being parsed by the calling thread itself when no helper has taken it. A
// smaller file is read, parsed and added on the calling thread alone, and starts no thread.
//
// When parsing a line raises, the entries of the lines before it are added and its exception is raised;
// when reading fails, the entries of the lines read are added and Error(readFailure) is raised. Where
// the stream stands after a failure is left open. A stream that ends early (ProgressInput after a
// cancel) ends the load as the end of the file would: the caller checks its progress afterwards.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "coordtext/FixRecord.h"
#include "fixdb/FixDB.h"

// Makes the entry of one line as read (at most the loader's maxLine characters); may change line. It is
// called on several threads at once, each time with a line and an entry of its own, and may raise.
using LineParser = std::function<void(std::string& line, FixRecord& entry)>;

// Lines read as one piece of work; the lines after which the threads start; the pieces held at most
// between reading and adding, per helper thread.
inline constexpr std::size_t ChunkLines = 1024;
inline constexpr std::size_t ThreadedFromLines = 4096;
inline constexpr std::size_t ChunksPerThread = 4;

// Reads the lines of in from its current position to the end, each cut to maxLine characters
// (ReadTextLine), makes one entry per line with parse and adds it to store through its virtual Add.
// The last line counts as in ReadTextLine: a file ending with a line break adds no extra entry, an empty
// file one entry of an empty line.
void LoadLines(std::istream& in, std::size_t maxLine, const LineParser& parse, int16_t readFailure,
               TFixDB& store);
