#include "host/module/ResourceLoader.h"

#include "engine/platform/FileUtils.h"

namespace module_loop {

engine::ByteLoader resourceLoader() {
    return [](const std::string& name) { return engine::FileUtils::instance().readBytes(name); };
}

}  // namespace module_loop
