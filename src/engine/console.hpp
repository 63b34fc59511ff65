#pragma once
// The console: a text command interface to the running world, one command a line and one
// result line per command. It serves the window (toggle key) and headless runs (a script or
// standard input); tests and benchmarks drive whole games through it.
//
//   call <Class>.<operation>       run a script's public operation
//   get <Class>.<field>            a shared field's value
//   set <Class>.<field> <value>
//   wait <seconds>                 advance game time at the current time scale (not paused)
//   frames <n>                     run n frames of 1/60 s
// One wait or frames runs at most 10^6 physics steps and 60 000 frames; timescale takes 0
// (pause) or 0.01 to 100; place and set take finite numbers within ±100 000.
//   find <path>                    x y z pitch yaw roll active|inactive, or absent
//   state                          every shared field as one JSON object
//   pointer down|drag|up <x> <y>   pointer input in canvas units
//   key <name>                     a key press through the binding table
//   place <path> <x> <y> <z> [yaw] move an object and its body
//   store get <key> | store keys
//   ui <name>                      shown|hidden text="..." colour=r,g,b,a rect=x,y,w,h
//   timescale [<s>]                read or set the time scale
//   screenshot <file>              the current frame (needs a window)
//   seed <n>                       reseed the world's random source
//   help, quit
// Errors are one line starting "error:".
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class World;

class Console {
  public:
    explicit Console(World& world) : world_(world) {}

    struct Result {
        std::string line;
        bool error = false;
        bool quit = false;
    };
    Result execute(std::string_view commandLine);

    // Extra commands of the program around the world (screenshot in a window, key bindings).
    using Command = std::function<Result(const std::vector<std::string>& args)>;
    void addCommand(std::string name, Command command, std::string help = {});

    static std::vector<std::string> split(std::string_view line);
    World& world() { return world_; }

  private:
    Result run(std::string_view commandLine);
    Result call(const std::vector<std::string>& a);
    Result get(const std::vector<std::string>& a);
    Result set(const std::vector<std::string>& a);
    Result wait(const std::vector<std::string>& a);
    Result frames(const std::vector<std::string>& a);
    Result find(const std::vector<std::string>& a);
    Result pointer(const std::vector<std::string>& a);
    Result place(const std::vector<std::string>& a);
    Result store(const std::vector<std::string>& a);
    Result ui(const std::vector<std::string>& a);
    Result timescale(const std::vector<std::string>& a);
    Result help();

    World& world_;
    struct Extra {
        Command run;
        std::string help;
    };
    std::map<std::string, Extra, std::less<>> extra_;
};

}  // namespace tf
