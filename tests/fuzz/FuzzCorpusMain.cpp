// Replays a fuzz target's regression corpus: every file named, or in every folder named.

#include "tests/fuzz/FuzzCorpus.h"

int main(int argc, char** argv) { return FuzzCorpus::Replay(std::vector<std::string>(argv + 1, argv + argc)); }
