// The program: starts the window system, runs the shell, ends with its code.
#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  platform::InitApplication(argc, argv);
  const int code = app::RunProgram(argc, argv);
  platform::ShutdownApplication();
  return code;
}
