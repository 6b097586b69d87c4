#include "operations/Dispatch.h"

#include <string_view>

#include "feedback/Messages.h"

int16_t msgDistTooLarge = 0;
int16_t msgIllegalAzimuth = 0;

void InitDispatch() {
    static constexpr std::string_view kDistTooLarge = "Distance too large (>pi)";
    static constexpr std::string_view kIllegalAzimuth = "Illegal azimuth value (>2pi)";
    msgDistTooLarge = AddMessage(kDistTooLarge);
    msgIllegalAzimuth = AddMessage(kIllegalAzimuth);
}
