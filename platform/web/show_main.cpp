// The show on the web machine: the programs that the page names, one after
// the other, as play.sh runs them on the desktop; a failing one ends the show.
#include <cstring>

#include "demo/demo.h"
#include "endpart/endpart.h"
#include "platform/web/web.h"

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc && status == 0; ++i) {
        if (std::strcmp(argv[i], "demo") == 0) status = pc::web::Run("demo", zp::DemoMain);
        else if (std::strcmp(argv[i], "endpart") == 0) status = pc::web::Run("endpart", zp::EndpartMain);
    }
    return status;
}
