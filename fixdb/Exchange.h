#pragma once
// The exchange formats as a whole: the choice of format by a file's name, and the load and save that
// hand a file to its format's reader or writer (GpxFile.h, CsvFile.h). What the formats share, the
// summary of a load among it, is in ExchangePoints.h.

#include <string>
#include <string_view>

#include "fixdb/ExchangePoints.h"
#include "fixdb/FixDB.h"
#include "fixdb/WorkProgress.h"

enum class FixFileFormat {
    Fix, // the program's own line format (FixFile.h); every name not ending in ".gpx" or ".csv"
    Gpx, // GPX 1.1 (GpxFile.h)
    Csv, // comma-separated values with a header row (CsvFile.h)
};

// The format of a file by its name's extension, letter case ignored: ".gpx", ".csv", anything else Fix.
FixFileFormat FormatOfFileName(std::string_view fileName);

// Reads a GPX or CSV file into store (through its virtual Add) and returns the summary. Raises what
// OpenForReading raises, Error(msgFixFileRead) and FileFormatError; a file that fails adds nothing.
// A progress counts the bytes of the file read and, for CSV, as much again for the bytes parsed.
LoadSummary LoadExchangeFile(const std::string& fileName, FixFileFormat format, TFixDB& store,
                             WorkProgress* progress = nullptr);
// Writes every valid fix of store into a GPX or CSV file through WriteFileReplacing. Entries without
// coordinates have nothing these formats can hold and are left out.
// A progress is given the fixes written.
void SaveExchangeFile(const std::string& fileName, FixFileFormat format, const TFixDB& store,
                      WorkProgress* progress = nullptr);
