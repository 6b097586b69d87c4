/*
 * Holds the out-of-line raisers that the inline vector arithmetic calls on failure, and the
 * null-vector message number, which stays 0 until InitVectors has run.
 */
#include "geodesy/Vector.h"

#include <cmath>
#include <string_view>

#include "feedback/Messages.h"

int16_t msgNullVector = 0;

void RaiseStoringFault(long double value) {
    if (std::isnan(value))
        throw InvalidOpError();
    throw OverflowError();
}

void RaiseInvalidOperation() {
    throw InvalidOpError();
}

void RaiseNullVector() {
    throw Error(msgNullVector);
}

void InitVectors() {
    static constexpr std::string_view kNullVector = "Cannot normalize a null vector";
    msgNullVector = AddMessage(kNullVector);
}
