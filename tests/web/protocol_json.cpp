// Prints the web port's protocol table as the page receives it, for the
// tests of the page's script under node.
#include "web_protocol.h"

#include <cstdio>

int main()
{
    std::puts(fw::web::ProtocolJson().c_str());
    return 0;
}
