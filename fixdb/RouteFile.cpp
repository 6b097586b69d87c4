/*
 * Names a route after its valid points and writes it in the format its file name selects.
 * SaveRouteFile turns away a route without a valid point first, then gives WriteFileReplacing a
 * callback that produces the content. InitRouteFiles must run earlier, since msgEmptyRoute is 0
 * until then.
 */
#include "fixdb/RouteFile.h"

#include <algorithm>
#include <ostream>

#include "feedback/Messages.h"
#include "fixdb/CsvFile.h"
#include "fixdb/Exchange.h"
#include "fixdb/ExchangeNames.h"
#include "fixdb/FixFile.h"
#include "fixdb/GpxFile.h"
#include "fixdb/TextFiles.h"

int16_t msgEmptyRoute = 0;

void InitRouteFiles() {
    static constexpr std::string_view kEmptyRoute = "The route has no points";
    static bool added = false;
    // A repeated call keeps the message number already handed out.
    if (added)
        return;
    added = true;
    msgEmptyRoute = AddMessage(kEmptyRoute);
}

std::string RouteName(const std::vector<FixRecord>& route) {
    const auto valid = [](const FixRecord& point) { return point.Valid != 0; };
    const auto first = std::find_if(route.begin(), route.end(), valid);
    if (first == route.end())
        return {};
    const auto last = std::find_if(route.rbegin(), route.rend(), valid);
    std::string name = ExchangeNameText(first->Name);
    // Compares addresses, not names: two valid points both named A give "A - A", a single one just
    // "A".
    if (&*last != &*first)
        name += " - " + ExchangeNameText(last->Name);
    return name;
}

void SaveRouteFile(const std::string& fileName, const std::vector<FixRecord>& route) {
    // Also true for an empty route.
    if (std::none_of(route.begin(), route.end(), [](const FixRecord& point) { return point.Valid != 0; }))
        throw Error(msgEmptyRoute);
    const FixFileFormat format = FormatOfFileName(fileName);
    WriteFileReplacing(fileName, [&](std::ostream& out) {
        switch (format) {
        case FixFileFormat::Gpx:
            WriteGpxRoute(out, RouteName(route), route);
            break;
        case FixFileFormat::Csv:
            WriteCsv(out, route);
            break;
        case FixFileFormat::Fix:
            for (const FixRecord& point : route)
                WriteTextLine(out, FixFileLine(point));
            break;
        }
    });
}
