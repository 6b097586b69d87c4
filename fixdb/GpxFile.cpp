#include "fixdb/GpxFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>

#include "fixdb/ExchangeNames.h"
#include "fixdb/TextFiles.h"

namespace {

constexpr std::string_view Format = "GPX";

std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The 1-based line of a byte offset into content.
std::size_t LineAt(std::string_view content, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(content.size())));
    return 1 + static_cast<std::size_t>(std::count(content.begin(), content.begin() + end, '\n'));
}

std::optional<std::string_view> AttributeText(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return std::nullopt;
    return std::string_view(attribute.value());
}

std::string_view NameOf(const pugi::xml_node& point) {
    for (const pugi::xml_node& child : point.children()) {
        if (child.type() == pugi::node_element && LocalName(child) == "name")
            return child.text().get();
    }
    return {};
}

void TakePoint(PointCollector& points, const pugi::xml_node& point, std::string_view prefix, std::size_t list,
               std::size_t index) {
    points.Take(NameOf(point), AttributeText(point, "lat"), AttributeText(point, "lon"), prefix, list, index);
}

// Text for XML content and attribute values.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// The failure of a parse, at its line.
FileFormatError ParseFailure(std::string_view content, const pugi::xml_parse_result& parsed) {
    // A file without any element (text, or nothing) goes wrong from its start, not at its end.
    const std::size_t line =
        parsed.status == pugi::status_no_document_element ? 1 : LineAt(content, parsed.offset);
    std::string what = parsed.description();
    if (!what.empty() && what.front() >= 'A' && what.front() <= 'Z')
        what.front() = static_cast<char>(what.front() - 'A' + 'a');
    return FileFormatError(Format, line, what);
}

bool IsByteEncoding(pugi::xml_encoding encoding) {
    return encoding == pugi::encoding_utf8 || encoding == pugi::encoding_latin1;
}

// A NUL byte of a file in UTF-8 or Latin-1 is where the XML reader takes the text to end, so the
// parse fails there with the message of a truncated document, or succeeds when the NUL follows the
// root element and drops what comes after it. Either way the file is reported at the NUL's line, unless
// it goes wrong before: a copy with blanks for the NULs shows whether it does, and where.
void CheckNulBytes(std::string_view content, const pugi::xml_parse_result& parsed) {
    if (!IsByteEncoding(parsed.encoding))
        return; // in UTF-16 and UTF-32 zero bytes belong to the characters
    const std::size_t nul = content.find('\0');
    if (nul == std::string_view::npos)
        return;
    if (!parsed) {
        std::string blanked(content);
        std::replace(blanked.begin(), blanked.end(), '\0', ' ');
        pugi::xml_document copy;
        const pugi::xml_parse_result again =
            copy.load_buffer(blanked.data(), blanked.size(), pugi::parse_default, parsed.encoding);
        if (!again && again.offset >= 0 && static_cast<std::size_t>(again.offset) < nul)
            throw ParseFailure(blanked, again);
    }
    throw FileFormatError(Format, LineAt(content, static_cast<std::ptrdiff_t>(nul)), NulByteProblem);
}

} // namespace

LoadSummary ReadGpx(std::string_view content, TFixDB& store) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(content.data(), content.size(), pugi::parse_default, pugi::encoding_auto);
    CheckNulBytes(content, parsed);
    if (!parsed)
        throw ParseFailure(content, parsed);
    const pugi::xml_node root = document.document_element();
    if (LocalName(root) != "gpx") {
        throw FileFormatError(Format, LineAt(content, root.offset_debug()),
                              "the root element is <" + std::string(root.name()) + ">, not <gpx>");
    }

    PointCollector points;
    std::size_t waypoints = 0;
    std::size_t routes = 0;
    std::size_t tracks = 0;
    for (const pugi::xml_node& item : root.children()) {
        if (item.type() != pugi::node_element)
            continue;
        const std::string_view kind = LocalName(item);
        if (kind == "wpt") {
            TakePoint(points, item, "W", 0, ++waypoints);
        } else if (kind == "rte") {
            ++routes;
            std::size_t n = 0;
            for (const pugi::xml_node& point : item.children()) {
                if (point.type() == pugi::node_element && LocalName(point) == "rtept")
                    TakePoint(points, point, "R", routes, ++n);
            }
        } else if (kind == "trk") {
            ++tracks;
            std::size_t n = 0;
            for (const pugi::xml_node& segment : item.children()) {
                if (segment.type() != pugi::node_element || LocalName(segment) != "trkseg")
                    continue;
                for (const pugi::xml_node& point : segment.children()) {
                    if (point.type() == pugi::node_element && LocalName(point) == "trkpt")
                        TakePoint(points, point, "T", tracks, ++n);
                }
            }
        }
    }
    return points.AddTo(store);
}

void WriteGpx(std::ostream& out, const TFixDB& store) {
    WriteTextLine(out, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    WriteTextLine(out, R"(<gpx version="1.1" creator="Tellarc" xmlns="http://www.topografix.com/GPX/1/1">)");
    std::string line;
    for (int i = 1; i <= store.Count(); ++i) {
        const FixRecord& fix = store.At(i);
        if (!fix.Valid)
            continue;
        const ExchangeCoordinates at = ExchangeCoordinatesOf(fix.Position, GpxDecimals);
        line = "  <wpt lat=\"" + at.Latitude + "\" lon=\"" + at.Longitude + "\">";
        WriteTextLine(out, line);
        line = "    <name>";
        AppendEscaped(line, ExchangeNameText(fix.Name));
        line += "</name>";
        WriteTextLine(out, line);
        WriteTextLine(out, "  </wpt>");
    }
    WriteTextLine(out, "</gpx>");
}
