#include "geodesy/GreatCircle.h"

#include <string_view>

#include "feedback/Messages.h"

int16_t msgSameOrOpposing = 0;
int16_t msgPoles = 0;
int16_t msgIllegalName = 0;

void InitGreatCircles() {
    static constexpr std::string_view kSameOrOpposing = "Same or opposing fixes";
    static constexpr std::string_view kPoles = "Poles not allowed here";
    static constexpr std::string_view kIllegalName = "Illegal fix name";
    msgSameOrOpposing = AddMessage(kSameOrOpposing);
    msgPoles = AddMessage(kPoles);
    msgIllegalName = AddMessage(kIllegalName);
}
