/*
 * Builds the property list text in one string stream: a dict with one nested dict per frame, in
 * the layout's order, then the metadata dict. Strings pass through Escape and numbers through
 * WriteInteger. Nothing here touches the disk; the caller writes the returned string to a file.
 */
#include "tools/atlas/AtlasPlist.h"

#include <sstream>

namespace atlas {
namespace {

// Handles the three characters that matter inside element text; quotes pass unchanged because the
// strings written here never land in an attribute. Input is read once and output is never
// rescanned, so an inserted ampersand is not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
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
            default:
                out += c;
        }
    }
    return out;
}

void WriteInteger(std::ostringstream& out, const char* indent, const char* key, int value) {
    out << indent << "<key>" << key << "</key><integer>" << value << "</integer>\n";
}

}  // namespace

std::string WriteAtlasPlist(const Atlas& atlas) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const PlacedFrame& f : atlas.layout.frames) {
        out << "    <key>" << Escape(f.name) << "</key>\n    <dict>\n";
        WriteInteger(out, "      ", "x", f.x);
        WriteInteger(out, "      ", "y", f.y);
        WriteInteger(out, "      ", "width", f.width);
        WriteInteger(out, "      ", "height", f.height);
        out << "    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>texture</key><string>" << Escape(atlas.texture) << "</string>\n";
    WriteInteger(out, "    ", "width", atlas.layout.width);
    WriteInteger(out, "    ", "height", atlas.layout.height);
    out << "  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

}  // namespace atlas
