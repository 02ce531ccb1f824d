/*
 * Program entry point; the result of runClient() becomes the exit code.
 */
#include "app/ClientMain.h"

int main(int argc, char** argv) {
  return vomp::app::runClient(argc, argv);
}
