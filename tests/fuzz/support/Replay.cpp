// Runs a fuzzer's entry point without libFuzzer, for builds with any compiler: first on every case of its folder,
// then on mutations of them drawn from a fixed seed, so that every run repeats the last one.
//
//     FOLDER_replay --cases DIR [--dict FILE] [--mutations N] [--seed S] [--last FILE] [FILE...]
//
// Files named after the options run alone, as a crash's input does. Before each input runs it is written to the
// file of --last, so that whatever stops the process leaves the input that did it behind.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Each fuzzer defines this entry point; C linkage keeps its name plain, so that libFuzzer or the
// `main` below can be linked to it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::string;

// An empty path means that the option was not given.
struct Options {
    std::filesystem::path cases;
    std::filesystem::path dictionary;
    std::filesystem::path last;
    long mutations = 0;
    unsigned long seed = 1;
    std::vector<std::filesystem::path> files;
};

// Also ends the run for unreadable files and an empty folder of cases. Exit code 2 keeps these
// apart from the abort of a failed check.
[[noreturn]] void usage(std::string_view why) {
    std::fprintf(stderr, "replay: %.*s\n", static_cast<int>(why.size()), why.data());
    std::exit(2);
}

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Moves `i` on to the value, so that the loop does not read it again as an option or a
        // file.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(std::string(option) + " wants a value");
            return argv[++i];
        };
        if (option == "--cases") {
            options.cases = value();
        } else if (option == "--dict") {
            options.dictionary = value();
        } else if (option == "--last") {
            options.last = value();
        } else if (option == "--mutations") {
            options.mutations = std::stol(value());
        } else if (option == "--seed") {
            options.seed = std::stoul(value());
        } else if (option.starts_with("--")) {
            usage("unknown option " + std::string(option));
        } else {
            options.files.emplace_back(option);
        }
    }
    return options;
}

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) usage("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The words of a libFuzzer dictionary: one quoted text a line, with \\, \" and \xNN escapes; # starts a comment.
std::vector<Bytes> readDictionary(const std::filesystem::path& path) {
    std::vector<Bytes> words;
    // Without a dictionary the mutator still runs; its word insertion then changes nothing.
    if (path.empty()) return words;
    std::istringstream lines(readFile(path));
    for (std::string line; std::getline(lines, line);) {
        // The word lies between the first and the last quote, so name="a\"b" gives a"b and the
        // name is dropped. A line with a single quote has both at the same place and is skipped.
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (line.starts_with('#') || open == std::string::npos || close <= open) continue;
        Bytes word;
        for (size_t i = open + 1; i < close; ++i) {
            // A backslash right before the closing quote has nothing to escape and is kept as it
            // is.
            if (line[i] != '\\' || i + 1 >= close) {
                word += line[i];
            } else if (line[i + 1] == 'x' && i + 3 < close) {
                // Both digits must lie before the closing quote. \x41 becomes the byte 0x41: three
                // characters are skipped here and the fourth by the loop.
                word += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                word += line[++i];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<Bytes> readCases(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    // A directory is listed in no particular order, and the mutator picks cases by index, so the
    // same seed gives the same inputs only when the order is fixed.
    std::ranges::sort(paths);
    std::vector<Bytes> cases;
    for (const auto& path : paths) cases.push_back(readFile(path));
    return cases;
}

/// Changes of the kinds that libFuzzer makes most: bytes and bits, cuts, copies, words and pieces of other cases.
class Mutator {
public:
    // Keeps references, so both lists must outlive the mutator. `cases` must not be empty, since
    // `next` indexes it at once; `main` sees to that.
    Mutator(unsigned long seed, const std::vector<Bytes>& cases, const std::vector<Bytes>& words)
        : m_random(seed), m_cases(cases), m_words(words) {}

    Bytes next() {
        Bytes bytes = m_cases[below(m_cases.size())];
        // One to four changes, each on the result of the one before.
        for (size_t round = 0, rounds = 1 + below(4); round < rounds; ++round) _change(bytes);
        return bytes;
    }

private:
    // Zero is handled apart because `count - 1` would wrap around. How the distribution maps the
    // random numbers is up to the standard library, so a seed repeats its inputs with the same
    // library.
    size_t below(size_t count) { return count ? std::uniform_int_distribution<size_t>(0, count - 1)(m_random) : 0; }

    void _change(Bytes& bytes) {
        // May equal the size, so that insertions can also append. Changes to an existing byte take
        // it modulo the size: with 5 bytes, 5 becomes 0.
        const size_t at = below(bytes.size() + 1);
        // Empty input can only grow: the kinds from 2 on take a remainder by the size, which must
        // not be zero.
        switch (below(bytes.empty() ? 2 : 8)) {
            case 0: bytes.insert(at, 1, static_cast<char>(below(256))); break;
            case 1:
                if (!m_words.empty()) bytes.insert(at, m_words[below(m_words.size())]);
                break;
            case 2: bytes[at % bytes.size()] = static_cast<char>(below(256)); break;
            case 3: {
                char& byte = bytes[at % bytes.size()];
                byte = static_cast<char>(static_cast<unsigned char>(byte) ^ (1U << below(8)));
                break;
            }
            case 4: bytes.erase(at % bytes.size(), 1 + below(16)); break;
            // The new length is always below the old one, and may be 0.
            case 5: bytes.resize(at % bytes.size()); break;
            case 6: {
                const size_t from = below(bytes.size());
                // `substr` makes a copy first, so the insertion does not read from the bytes it is
                // moving. Near the end the piece is shorter than drawn.
                bytes.insert(at, bytes.substr(from, 1 + below(32)));
                break;
            }
            // Joins the head of this input to the tail of a case, which may be the very case it
            // came from; either part can be empty.
            default: {
                const Bytes& other = m_cases[below(m_cases.size())];
                const size_t from = below(other.size() + 1);
                bytes = bytes.substr(0, at % bytes.size()) + other.substr(from);
                break;
            }
        }
    }

    std::mt19937_64 m_random;
    const std::vector<Bytes>& m_cases;
    const std::vector<Bytes>& m_words;
};

void run(const Options& options, const Bytes& bytes) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the input runs, even if that aborts the process.
    if (!options.last.empty()) std::ofstream(options.last, std::ios::binary) << bytes;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    const auto started = std::chrono::steady_clock::now();
    // Named files replace the whole run: no folder is needed and nothing is mutated.
    if (!options.files.empty()) {
        for (const auto& file : options.files) run(options, readFile(file));
        std::printf("replayed %zu files\n", options.files.size());
        return 0;
    }
    if (options.cases.empty()) usage("name the folder of cases with --cases");
    const std::vector<Bytes> cases = readCases(options.cases);
    if (cases.empty()) usage("no cases in " + options.cases.string());
    const std::vector<Bytes> words = readDictionary(options.dictionary);

    for (const Bytes& bytes : cases) run(options, bytes);
    // Built only after both lists are complete, since it refers to them.
    Mutator mutator(options.seed, cases, words);
    for (long i = 0; i < options.mutations; ++i) run(options, mutator.next());

    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;
    std::printf("ran %zu cases and %ld mutations of seed %lu in %.1f s\n", cases.size(), options.mutations,
                options.seed, seconds.count());
    // Nothing stopped the process, so the last input is no finding; a file that is still there
    // after a run of cases points to the input that ended it.
    if (!options.last.empty()) std::filesystem::remove(options.last);
    return 0;
}
