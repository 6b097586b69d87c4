// Until the main window exists: a short demonstration of the engine.
#include <cstdio>

#include "geodesy/Coordinates.h"
#include "operations/Startup.h"

int main() {
    StartCore();
    const Vector v = VectorFromLatLon(0.911580L, 0.366519L);
    std::printf("Tellarc engine: (%.12f, %.12f, %.12f)\n", v.x, v.y, v.z);
    return 0;
}
