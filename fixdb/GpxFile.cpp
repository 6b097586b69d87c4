#include "fixdb/GpxFile.h"

#include <expat.h>

#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feedback/Messages.h"
#include "fixdb/ExchangeNames.h"
#include "fixdb/FixFile.h"
#include "fixdb/TextFiles.h"

namespace {

constexpr std::string_view Format = "GPX";

std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Windows-1252, which some programs declare: Latin-1 but for the printable characters at 128 to 159
// (-1 where the code page has none). The reader itself knows UTF-8, UTF-16, ISO-8859-1 and US-ASCII.
int Windows1252(int byte) {
    static constexpr std::array<int, 32> High = {
        0x20AC, -1,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, -1,     0x017D, -1,     -1,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, -1,     0x017E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? High[static_cast<std::size_t>(byte - 0x80)] : byte;
}

int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (upper != "WINDOWS-1252" && upper != "CP1252")
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte)
        info->map[byte] = Windows1252(byte);
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// The GPX reader proper: follows the elements as the XML reader meets them and hands each point to the
// collector when its element ends. Only the structure of GPX counts: a wpt directly in the root, an rtept
// directly in an rte, a trkpt directly in a trkseg of a trk, and the first name element directly in the
// point.
class GpxReader {
public:
    explicit GpxReader(TFixDB& store, WorkProgress* progress = nullptr)
        : points_(store, progress), parser_(XML_ParserCreate(nullptr)) {
        if (!parser_)
            throw std::bad_alloc();
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), &GpxReader::Start, &GpxReader::End);
        XML_SetCharacterDataHandler(parser_.get(), &GpxReader::Text);
        XML_SetUnknownEncodingHandler(parser_.get(), &UnknownEncoding, nullptr);
    }

    // Reads the next part of the file's bytes; last is true for the final part (which may be empty).
    void Feed(std::string_view bytes, bool last) {
        if (utf16_ == Unknown && !bytes.empty())
            utf16_ = LooksLikeUtf16(bytes) ? Yes : No;
        const XML_Status status = XML_Parse(parser_.get(), bytes.data(), static_cast<int>(bytes.size()),
                                            last ? XML_TRUE : XML_FALSE);
        if (failure_)
            std::rethrow_exception(failure_);
        if (status != XML_STATUS_ERROR) {
            fed_ += bytes.size();
            return;
        }
        const XML_Error code = XML_GetErrorCode(parser_.get());
        const std::size_t line = XML_GetCurrentLineNumber(parser_.get());
        // A NUL byte is no character of a file in a byte encoding: the reader stops at it.
        const XML_Index at = XML_GetCurrentByteIndex(parser_.get());
        if (utf16_ == No && at >= static_cast<XML_Index>(fed_) &&
            static_cast<std::size_t>(at) - fed_ < bytes.size() &&
            bytes[static_cast<std::size_t>(at) - fed_] == '\0')
            throw FileFormatError(Format, line, NulByteProblem);
        throw FileFormatError(Format, line, Problem(code));
    }

    LoadSummary Keep() { return points_.Keep(); }

private:
    enum Kind : unsigned char { Root, Waypoint, Route, RoutePoint, Track, Segment, TrackPoint, Name, Other };
    enum Tristate : unsigned char { Unknown, Yes, No };

    // What is wrong, in the XML reader's words but for the two commonest faults, which keep the words
    // the program has always used.
    std::string_view Problem(XML_Error code) const {
        if (code == XML_ERROR_TAG_MISMATCH)
            return "start-end tags mismatch";
        if (code == XML_ERROR_NO_ELEMENTS || (kinds_.empty() && code == XML_ERROR_SYNTAX))
            return "no document element found";
        return XML_ErrorString(code);
    }

    static bool LooksLikeUtf16(std::string_view bytes) {
        return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
               (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0'));
    }

    static void XMLCALL Start(void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<GpxReader*>(self)->Guarded([&](GpxReader& reader) { reader.OnStart(name, attributes); });
    }
    static void XMLCALL End(void* self, const XML_Char*) {
        static_cast<GpxReader*>(self)->Guarded([](GpxReader& reader) { reader.OnEnd(); });
    }
    static void XMLCALL Text(void* self, const XML_Char* text, int length) {
        auto* reader = static_cast<GpxReader*>(self);
        if (!reader->kinds_.empty() && reader->kinds_.back() == Name)
            reader->Guarded([&](GpxReader& r) { r.name_.append(text, static_cast<std::size_t>(length)); });
    }

    // No exception may pass through the XML reader: the first one stops it and is raised after it.
    template <typename Call> void Guarded(Call&& call) {
        try {
            call(*this);
        } catch (...) {
            failure_ = std::current_exception();
            XML_StopParser(parser_.get(), XML_FALSE);
        }
    }

    void OnStart(std::string_view element, const XML_Char** attributes) {
        const std::string_view local = LocalName(element);
        if (kinds_.empty()) {
            if (local != "gpx")
                throw FileFormatError(Format, XML_GetCurrentLineNumber(parser_.get()),
                                      "the root element is <" + std::string(element) + ">, not <gpx>");
            kinds_.push_back(Root);
            return;
        }
        Kind kind = Other;
        switch (kinds_.back()) {
        case Root:
            if (local == "wpt") {
                kind = Waypoint;
                BeginPoint("W", 0, ++waypoints_, attributes);
            } else if (local == "rte") {
                kind = Route;
                ++routes_;
                inList_ = 0;
            } else if (local == "trk") {
                kind = Track;
                ++tracks_;
                inList_ = 0;
            }
            break;
        case Route:
            if (local == "rtept") {
                kind = RoutePoint;
                BeginPoint("R", routes_, ++inList_, attributes);
            }
            break;
        case Track:
            if (local == "trkseg")
                kind = Segment;
            break;
        case Segment:
            if (local == "trkpt") {
                kind = TrackPoint;
                BeginPoint("T", tracks_, ++inList_, attributes);
            }
            break;
        case Waypoint:
        case RoutePoint:
        case TrackPoint:
            if (local == "name" && !nameSeen_) {
                kind = Name;
                nameSeen_ = true;
            }
            break;
        default:
            break;
        }
        kinds_.push_back(kind);
    }

    void OnEnd() {
        const Kind kind = kinds_.back();
        kinds_.pop_back();
        if (kind == Waypoint || kind == RoutePoint || kind == TrackPoint) {
            const auto text = [](const std::optional<std::string>& value) {
                return value ? std::optional<std::string_view>(*value) : std::nullopt;
            };
            points_.Take(name_, text(lat_), text(lon_), prefix_, list_, index_);
        }
    }

    void BeginPoint(std::string_view prefix, std::size_t list, std::size_t index,
                    const XML_Char** attributes) {
        prefix_ = prefix;
        list_ = list;
        index_ = index;
        name_.clear();
        nameSeen_ = false;
        lat_.reset();
        lon_.reset();
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            // The first of each, as a reader that looks an attribute up by its name finds it.
            if (!lat_ && std::strcmp(a[0], "lat") == 0)
                lat_ = a[1];
            else if (!lon_ && std::strcmp(a[0], "lon") == 0)
                lon_ = a[1];
        }
    }

    struct ParserFree {
        void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
    };

    PointCollector points_;
    std::unique_ptr<XML_ParserStruct, ParserFree> parser_;
    std::exception_ptr failure_;
    std::size_t fed_ = 0; // bytes read before the part being read
    Tristate utf16_ = Unknown;
    std::vector<Kind> kinds_; // the open elements, the root first

    std::size_t waypoints_ = 0, routes_ = 0, tracks_ = 0, inList_ = 0;
    // The point being read.
    std::string_view prefix_;
    std::size_t list_ = 0, index_ = 0;
    std::string name_;
    bool nameSeen_ = false;
    std::optional<std::string> lat_, lon_;
};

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

// The XML declaration and the root element's start tag.
void WriteGpxStart(std::ostream& out) {
    WriteTextLine(out, R"(<?xml version="1.0" encoding="UTF-8"?>)");
    WriteTextLine(out, R"(<gpx version="1.1" creator="Tellarc" xmlns="http://www.topografix.com/GPX/1/1">)");
}

// One point of element (wpt or rtept) with its name, its start tag indented by indent; nothing for an
// entry without coordinates. line is room for the lines' text.
void WritePoint(std::ostream& out, std::string_view element, std::string_view indent, const FixRecord& fix,
                std::string& line) {
    if (!fix.Valid)
        return;
    const ExchangeCoordinates at = ExchangeCoordinatesOf(fix.Position, GpxDecimals);
    line.assign(indent);
    line += '<';
    line += element;
    line += " lat=\"" + at.Latitude + "\" lon=\"" + at.Longitude + "\">";
    WriteTextLine(out, line);
    line.assign(indent);
    line += "  <name>";
    AppendEscaped(line, ExchangeNameText(fix.Name));
    line += "</name>";
    WriteTextLine(out, line);
    line.assign(indent);
    line += "</";
    line += element;
    line += '>';
    WriteTextLine(out, line);
}

} // namespace

LoadSummary ReadGpx(std::string_view content, TFixDB& store) {
    GpxReader reader(store);
    reader.Feed(content, true);
    return reader.Keep();
}

LoadSummary ReadGpx(std::istream& in, TFixDB& store, WorkProgress* progress) {
    GpxReader reader(store, progress);
    std::vector<char> block(std::size_t{1} << 18);
    // A buffer that fails to read leaves the stream bad: no stream read here has an exception mask.
    do {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        if (in.bad())
            throw Error(msgFixFileRead);
        reader.Feed({block.data(), static_cast<std::size_t>(in.gcount())}, !in);
    } while (in);
    return reader.Keep();
}

void WriteGpx(std::ostream& out, const TFixDB& store, WorkProgress* progress) {
    if (progress)
        progress->SetTotal(static_cast<std::uint64_t>(store.Count()));
    WriteGpxStart(out);
    std::string line;
    for (int i = 1; i <= store.Count(); ++i) {
        if (i % FixesPerStep == 0)
            Step(progress, FixesPerStep);
        WritePoint(out, "wpt", "  ", store.At(i), line);
    }
    WriteTextLine(out, "</gpx>");
    if (progress)
        progress->SetDone(static_cast<std::uint64_t>(store.Count()));
}

void WriteGpxRoute(std::ostream& out, std::string_view routeName, const std::vector<FixRecord>& points) {
    WriteGpxStart(out);
    WriteTextLine(out, "  <rte>");
    std::string line = "    <name>";
    AppendEscaped(line, routeName);
    line += "</name>";
    WriteTextLine(out, line);
    for (const FixRecord& point : points)
        WritePoint(out, "rtept", "    ", point, line);
    WriteTextLine(out, "  </rte>");
    WriteTextLine(out, "</gpx>");
}
