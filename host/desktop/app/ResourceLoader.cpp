#include "host/desktop/app/ResourceLoader.h"

#include "engine/platform/FileUtils.h"

namespace desktop {

engine::ByteLoader resourceLoader() {
    return [](const std::string& name) { return engine::FileUtils::instance().readBytes(name); };
}

}  // namespace desktop
