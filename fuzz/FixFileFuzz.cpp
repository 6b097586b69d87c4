// The fix-file reader on any file: no crash, the block reader gives the entries of the line-by-line
// reader, and load, save, load gives the same entries, the second save byte for byte the first.

#include <memory>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "coordtext/AngleText.h"
#include "fixdb/FixFile.h"
#include "geodesy/Vector.h"

namespace {

std::string Saved(const TFixDB& store) {
    std::ostringstream out;
    WriteFixLines(out, store);
    return out.str();
}

std::unique_ptr<TFixDB> Loaded(const std::string& bytes) {
    std::istringstream in(bytes);
    auto store = std::make_unique<TFixDB>();
    ReadFixLines(in, AllFixLines, *store);
    return store;
}

// How far a position may move in being written and read back. Six decimals of a degree in latitude
// and longitude move it by at most 0.8e-6 of a degree (a geodetic latitude a little more than one on
// the sphere). Near a pole the latitude comes from the arcsine of a z rounded to 40 bits, which moves it
// by up to 2^-39 over the distance from the axis, and by at most the square root of 2^-38 on the pole.
long double Tolerance(const Vector& v) {
    const long double fromAxis = Hypotenuse(v.x, v.y);
    const long double nearPole = fromAxis > 0x1p-19L ? 0x1p-39L / fromAxis : 0x1p-19L;
    return 0.8e-6L * RadiansPerDegree + 1e-11L + nearPole;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    SettingsFrom(data[0]);
    const std::string file(TextOf(data, size));

    const auto loaded = Loaded(file);
    const TFixDB& first = *loaded;
    {
        std::istringstream in(file);
        TFixDB blocks;
        ReadAllFixLines(in, blocks);
        Check(blocks.Count() == first.Count(), "the block reader makes as many entries");
        for (int i = 1; i <= first.Count(); ++i)
            Check(blocks.At(i) == first.At(i), "the block reader makes the same entries");
    }

    const std::string saved = Saved(first);
    const auto reloaded = Loaded(saved);
    const TFixDB& second = *reloaded;
    // An empty store is saved as an empty file, which reads as one invalid entry.
    if (first.Count() > 0) {
        Check(second.Count() == first.Count(), "a saved file reads back as many entries");
        for (int i = 1; i <= first.Count(); ++i) {
            const FixRecord& a = first.At(i);
            const FixRecord& b = second.At(i);
            Check(a.Name == b.Name, "a saved entry reads back with its name");
            Check(a.Valid == b.Valid, "a saved entry reads back as valid as it was");
            if (a.Valid)
                Check(VectorLength(SubtractVectors(a.Position, b.Position)) <= Tolerance(a.Position),
                      "a saved entry reads back with its position");
        }
    }
    Check(Saved(second) == saved || first.Count() == 0, "the second save is byte for byte the first");
    return 0;
}
