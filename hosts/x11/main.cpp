// noctiva2 /s starts the show, noctiva2 /c shows the about dialog; any other
// command line ends at once.
#include "hosts/x11/saver_main.h"
#include "startup/command_line.h"

int main(int argc, char** argv) { return noctiva::SaverMain(noctiva::JoinArguments(argc, argv)); }
