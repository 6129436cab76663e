// The start of a program on the Qt back end: builds the Qt application,
// calls the application object's InitInstance and runs it.
#pragma once

int RunApplication(int& argc, char** argv);
