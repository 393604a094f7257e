#include "engine/platform/Application.h"

namespace engine {
namespace {

bool& endRequested() {
    static bool requested = false;
    return requested;
}

}  // namespace

void requestApplicationEnd() {
    endRequested() = true;
}
bool applicationEndRequested() {
    return endRequested();
}
void clearApplicationEndRequest() {
    endRequested() = false;
}

}  // namespace engine
