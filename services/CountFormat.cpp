#include "services/CountFormat.h"

#include <cctype>
#include <cstdio>

bool IsSafeCountFormat(const char* format) {
    if (format == nullptr) {
        return false;
    }
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        if (*p == '%') {
            continue;
        }
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '0' || *p == '#') {
            ++p;
        }
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
        }
        if (*p != 'd' && *p != 'i') {
            return false;  // another conversion, a precision, a length, or a lone '%'
        }
        ++conversions;
    }
    return conversions <= 1;
}

std::string FormatCount(const char* format, int value) {
    if (!IsSafeCountFormat(format)) {
        return std::to_string(value);
    }
    char buffer[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
#pragma GCC diagnostic pop
    if (n < 0) {
        return std::to_string(value);
    }
    return buffer;  // cut at 255 bytes for an absurdly long table text
}
