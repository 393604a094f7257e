#include "host/desktop/app/ComposeTable.h"

#include <cstdlib>  // setenv

namespace desktop {

void leaveComposeTableUnread() {
    setenv("XCOMPOSEFILE", "/dev/null", 0);  // 0: an existing value wins
}

}  // namespace desktop
