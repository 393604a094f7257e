#include "engine/core/CallbackScope.h"

#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

namespace {

int g_depth = 0;

std::vector<RefPtr<Node>>& parked() {
    static std::vector<RefPtr<Node>> nodes;
    return nodes;
}

}  // namespace

CallbackScope::CallbackScope() noexcept {
    ++g_depth;
}

CallbackScope::~CallbackScope() {
    if (--g_depth == 0 && !parked().empty()) {
        std::vector<RefPtr<Node>> release;
        release.swap(parked());  // freed here, outside every callback
    }
}

bool CallbackScope::active() noexcept {
    return g_depth > 0;
}

void CallbackScope::keepUntilReturn(RefPtr<Node> node) {
    if (g_depth > 0 && node) {
        parked().push_back(std::move(node));
    }
}

}  // namespace engine
