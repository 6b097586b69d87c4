/*
 * Chooses a file format from the last four characters of a name and passes a load or a save to the
 * matching reader or writer. GPX is parsed straight from the stream, while CSV is first read whole
 * into memory and then parsed. The load and the save treat every format other than Gpx as CSV, so
 * Fix has to be dealt with before they are called.
 */
#include "fixdb/Exchange.h"

#include "coordtext/StringRoutines.h"
#include "fixdb/CsvFile.h"
#include "fixdb/GpxFile.h"
#include "fixdb/TextFiles.h"

FixFileFormat FormatOfFileName(std::string_view fileName) {
    constexpr std::size_t ExtensionLength = 4;
    // For a name shorter than an extension the subtraction below would wrap around.
    if (fileName.size() < ExtensionLength)
        return FixFileFormat::Fix;
    std::string extension(fileName.substr(fileName.size() - ExtensionLength));
    UpperCaseAscii(extension);
    if (extension == ".GPX")
        return FixFileFormat::Gpx;
    if (extension == ".CSV")
        return FixFileFormat::Csv;
    return FixFileFormat::Fix;
}

LoadSummary LoadExchangeFile(const std::string& fileName, FixFileFormat format, TFixDB& store,
                             WorkProgress* progress) {
    // A CSV file's progress counts its bytes twice: once read, once parsed.
    CountedFile file(fileName, progress, format == FixFileFormat::Gpx ? 1 : 2);
    if (format == FixFileFormat::Gpx)
        return ReadGpx(file.Stream(), store, progress);
    const std::string content = ReadWholeFile(file.Stream());
    Check(progress);
    return ReadCsv(content, store, progress);
}

void SaveExchangeFile(const std::string& fileName, FixFileFormat format, const TFixDB& store,
                      WorkProgress* progress) {
    WriteFileReplacing(fileName, [&](std::ostream& out) {
        if (format == FixFileFormat::Gpx)
            WriteGpx(out, store, progress);
        else
            WriteCsv(out, store, progress);
    });
}
