// The end part's running order.
#include "endpart/endpart.h"
#include "support/support.h"

namespace zp {

int EndpartMain() {
    SupportRun support;
    return 0;
}

}  // namespace zp
