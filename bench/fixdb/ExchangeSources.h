#pragma once
// GPX and CSV files of many waypoints as other programs write them, for the benchmarks: names in mixed
// case with blanks and marked letters, now and then none; more elements and columns than the points need.

#include <fstream>
#include <random>
#include <string>

#include "coordtext/NumberText.h"

inline void WriteExchangeSources(const std::string& gpxPath, const std::string& csvPath, int count) {
    static constexpr const char* Words[] = {"Harbour", "Kraków Główny", "St. John's", "Point",
                                            "Łódź",    "Marina",        "Fuel dock",  ""};
    std::mt19937 random(20261223);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    std::ofstream gpx(gpxPath, std::ios::binary);
    std::ofstream csv(csvPath, std::ios::binary);
    gpx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n";
    csv << "Name,Latitude,Longitude,Comment\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string name = Words[random() % std::size(Words)] + (" " + std::to_string(i));
        const std::string la = FixedText(lat(random), 0, 9);
        const std::string lo = FixedText(lon(random), 0, 9);
        gpx << "  <wpt lat=\"" << la << "\" lon=\"" << lo << "\">\n    <ele>12.5</ele>\n    <name>" << name
            << "</name>\n    <sym>Flag</sym>\n  </wpt>\n";
        csv << '"' << name << "\"," << la << ',' << lo << ",\"a comment, with a comma\"\r\n";
    }
    gpx << "</gpx>\n";
}
