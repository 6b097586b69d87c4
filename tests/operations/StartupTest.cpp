#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "feedback/Cues.h"
#include "feedback/Messages.h"
#include "fixdb/FixFile.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Vector.h"
#include "operations/Dispatch.h"
#include "operations/Startup.h"

namespace {

TEST(Startup, NumbersTheTenMessagesAndFillsTheCues) {
    StartCore();
    StartCore(); // a second call adds nothing
    struct Entry {
        const int16_t& id;
        int number;
        std::string text;
    };
    const Entry entries[] = {
        {msgUndefined, 0, "Undefined error"},
        {msgNullVector, 1, "Cannot normalize a null vector"},
        {msgSameOrOpposing, 2, "Same or opposing fixes"},
        {msgPoles, 3, "Poles not allowed here"},
        {msgIllegalName, 4, "Illegal fix name"},
        {msgFixFileRead, 5, "Error reading fix file"},
        {msgFixFileWrite, 6, "Error writing fix file"},
        {msgNameUsed, 7, "This fix name is already used"},
        {msgDistTooLarge, 8, "Distance too large (>pi)"},
        {msgIllegalAzimuth, 9, "Illegal azimuth value (>2pi)"},
    };
    EXPECT_EQ(MessageCount(), 10);
    for (const Entry& e : entries) {
        EXPECT_EQ(e.id, e.number) << e.text;
        EXPECT_EQ(MessageText(e.number), e.text);
    }
    EXPECT_EQ(CueCount(), 4); // their order and files: CuesTest
}

} // namespace
