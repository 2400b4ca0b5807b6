/*
 * Process entry point; the result of RunCli becomes the exit code.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return pellora::RunCli(argc, argv); }
