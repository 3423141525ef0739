#pragma once
// The replay of a fuzz target's regression corpus in the builds without libFuzzer: the target's
// entry runs once on every file named (or in every folder named); a fault aborts, as it would under
// the fuzzer.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

class FuzzCorpus {
public:
    // Runs the entry on the inputs named; 0 when all ran and there was at least one.
    static int Replay(const std::vector<std::string>& named)
    {
        std::set<std::filesystem::path> inputs;
        for (const std::filesystem::path path : named) {
            if (std::filesystem::is_directory(path)) {
                for (const auto& entry : std::filesystem::directory_iterator(path))
                    if (entry.is_regular_file())
                        inputs.insert(entry.path());
            } else {
                inputs.insert(path);
            }
        }
        for (const std::filesystem::path& input : inputs) {
            std::ifstream in(input, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 1;
            }
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            std::printf("ran %s (%zu bytes)\n", input.c_str(), bytes.size());
        }
        std::printf("%zu inputs ran\n", inputs.size());
        return inputs.empty() ? 1 : 0;
    }
};
