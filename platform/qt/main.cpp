// The program's entry point; the program defines its application object.
#include "platform/qt/app_start.h"

int main(int argc, char** argv) { return RunApplication(argc, argv); }
