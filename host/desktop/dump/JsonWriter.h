// A small streaming JSON writer for the state dumps of the desktop program.
// Output is deterministic (shortest round-trip numbers, keys in call order),
// so two runs of the same script give byte-identical dumps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class JsonWriter {
  public:
    void beginObject();
    void endObject();
    void beginArray();
    // An array written on one line ("[1, 2]"); what it holds is too.
    void beginInlineArray();
    void endArray();

    // Inside an object: the key of the next value.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(double number);
    // The shortest text that reads back as the same float ("0.3", not
    // "0.30000001192092896"): node fields are floats.
    void value(float number);
    void value(long long number);
    void value(int number) { value(static_cast<long long>(number)); }
    void value(bool flag);
    void null();
    // A value that is JSON text already (made by another writer), as it is.
    void rawValue(std::string_view json);

    // Shorthands for a key followed by its value.
    template <typename T>
    void field(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

    const std::string& str() const { return out_; }

  private:
    struct Container {
        bool hasElement = false;
        bool inlined = false;  // on one line
    };

    void beforeValue();
    void newline();
    void open(char bracket, bool inlined);
    void close(char bracket);
    void writeString(std::string_view text);
    // "\u00XX" for a code point below U+0100.
    void writeEscape(unsigned char codePoint);
    template <typename T>
    void writeNumber(T number);

    std::string out_;
    std::vector<Container> open_;
    bool afterKey_ = false;
};

}  // namespace desktop
