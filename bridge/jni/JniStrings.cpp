#include "bridge/jni/JniStrings.h"

#include <vector>

#include "bridge/Utf16.h"

namespace bridge::jni {

bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

std::string readJavaString(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env)) {
        return {};
    }
    return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

std::string toModifiedUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char16_t unit : utf8ToUtf16(utf8)) {
        if (unit != 0 && unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else if (unit < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
            out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
        }
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    const std::u16string text = utf8ToUtf16(utf8);
    const std::vector<jchar> units(text.begin(), text.end());
    jstring made = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (clearException(env)) {
        return nullptr;
    }
    return made;
}

}  // namespace bridge::jni
