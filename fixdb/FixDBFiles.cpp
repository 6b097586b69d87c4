// The store's reading and writing of files (declared in FixDB.h): the format chosen by the file's name,
// then the fix file's lines (FixFile.h) or an exchange format (Exchange.h).

#include "fixdb/FixDB.h"

#include "fixdb/Exchange.h"
#include "fixdb/FixFile.h"
#include "fixdb/TextFiles.h"
#include "fixdb/WorkProgress.h"

void TFixDB::LoadFromFile(const std::string& fileName) {
    ReadFromFile(fileName, nullptr);
}

void TFixDB::SaveToFile(const std::string& fileName) {
    WriteToFile(fileName, nullptr);
}

void TFixDB::ReadFromFile(const std::string& fileName, WorkProgress* progress) {
    loadReport_.clear();
    try {
        if (const FixFileFormat format = FormatOfFileName(fileName); format != FixFileFormat::Fix) {
            loadReport_ = LoadExchangeFile(fileName, format, *this, progress).Text();
        } else {
            CountedFile file(fileName, progress);
            ReadAllFixLines(file.Stream(), *this);
        }
    } catch (...) {
        // A reading cut short by a cancel may fail in any way: the cancel is what happened.
        Check(progress);
        throw;
    }
    Check(progress);
}

void TFixDB::WriteToFile(const std::string& fileName, WorkProgress* progress) const {
    if (const FixFileFormat format = FormatOfFileName(fileName); format != FixFileFormat::Fix) {
        SaveExchangeFile(fileName, format, *this, progress);
        return;
    }
    WriteFileReplacing(fileName,
                       [this, progress](std::ostream& out) { WriteFixLines(out, *this, progress); });
}
