// Plays every level with the autoplay bot and writes a table of how often it wins.
//
//     bot_win_rates [--jobs N] [--runs N] [--levels A-B] [--skills A,B] [--out FILE]
//                   [--assets DIR] [--verbose]
//
// Each run is one fresh process (a fork), so nothing class-wide leaks from one run into the
// next, and runs spread over --jobs cores. A run plays one level headless with a fixed seed
// (level * 1000 + run) in an in-memory preferences store, so the same build gives the same
// table. Every skill plays the same seeds.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/prefs/memory_preferences_store.h"
#include "engine/prefs/preferences_store.h"
#include "engine/render/render_backend.h"
#include "engine/render/screen.h"
#include "game/bot/autoplay_bot.h"
#include "game/bot/bot_skill.h"
#include "game/economy/prefs_keys.h"
#include "game/level/game_manager.h"
#include "game/level/level_list.h"
#include "game/level/level_target.h"
#include "game/level/play_holds.h"
#include "game/ui/localization/localizator.h"
#include "game/ui/start_window.h"
#include "scenes/scene_registry.h"

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Must agree with kFramesPerSecond: the world advances by this step, while PlayOnce counts frames
// and divides by that constant to get seconds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kStoppedLossSeconds = 60;  // stopped this long without a win reads as lost
constexpr int kCapSeconds = 20 * 60;     // a run still going after this is a loss
// The comparison is strict and made before rounding, so a change of exactly 15 points is not a
// step.
constexpr int kStepPoints = 15;          // neighbouring levels further apart are a step

struct Options {
    // Usage repeats the defaults for jobs, runs and skills in its text, so a change here needs one
    // there.
    int jobs = 8;
    int runs = 20;
    int first = 1;  // 1-based level numbers, inclusive
    int last = 0;   // 0: the last listed level
    std::vector<game::BotSkill> skills = game::BotSkill::All();
    std::string out;
    std::string assets;    // files here replace built-in assets of the same relative path
    bool verbose = false;  // one line per run on stderr
};

// The numbers double as indexes into kNames in PlayAll, so a new outcome needs a name at the same
// position there.
enum class Outcome : std::int32_t { Win = 0, Lost = 1, Stuck = 2, Timeout = 3, Crash = 4 };

// What a run sends back to the parent; small enough for one atomic pipe write.
struct RunResult {
    // The struct crosses the pipe as raw bytes, so its fields must stay plain data: a string or
    // pointer would mean nothing in the parent. Both ends are the same program after a fork, so
    // the layout agrees.
    std::int32_t level = 0;
    std::int32_t run = 0;
    std::int32_t skill = 0;  // index into Options::skills
    Outcome outcome = Outcome::Crash;
    std::int32_t revives = 0;
    double seconds = 0;  // simulated, to the outcome
    std::int32_t score = 0;
    std::int32_t best = 0;  // the highest value a merge built
    std::int32_t shots = 0;
    game::AutoplayBot::Tally tally;  // what the shots were aimed at
};

std::string DefaultOut() {
    // The report goes beside the asset folder, not under the working directory: assets in
    // /src/assets give /src/docs/bot-win-rates.md.
    return (fs::path(MERGELINE_ASSET_DIR).parent_path() / "docs" / "bot-win-rates.md").string();
}

// Ends the process in both cases: with a reason it prints to stderr and exits with 2, with an
// empty one it prints the help and exits with 0. Callers rely on it not returning and carry on as
// if the input were good.
[[noreturn]] void Usage(const std::string& why) {
    if (!why.empty()) {
        // One line saying why, as the game's own command line does.
        std::cerr << "bot_win_rates: " << why << " (see --help)\n";
        std::exit(2);
    }
    std::cout << "usage: bot_win_rates [--jobs N] [--runs N] [--levels A-B] [--skills A,B]\n"
                 "                     [--out FILE] [--assets DIR] [--verbose]\n"
                 "  --jobs N      runs played at once (default 8)\n"
                 "  --runs N      runs per level and skill (default 20)\n"
                 "  --levels A-B  1-based level numbers, or one number (default: every level)\n"
                 "  --skills A,B  bot skills, comma-separated (default: expert,novice)\n"
                 "  --out FILE    the Markdown table (default: docs/bot-win-rates.md)\n"
                 "  --assets DIR  files in DIR replace built-in assets of the same path\n"
                 "  --verbose     one line per run on stderr\n";
    std::exit(0);
}

// The whole text must be the number. "12x" stops from_chars at the x, so end falls short; empty or
// overflowing text sets err; "0" and "-3" parse but fail the test against 1.
int ParsePositive(std::string_view flag, std::string_view text) {
    int v = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (err != std::errc() || end != text.data() + text.size() || v < 1)
        Usage(std::string(flag) + ": expected a whole number of at least 1, got '" +
              std::string(text) + "'");
    return v;
}

// Later options overwrite earlier ones. Level numbers are checked here for order alone, because
// the level list has not been read yet; main compares them with its size.
Options ParseOptions(int argc, char** argv) {
    Options o;
    o.out = DefaultOut();
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") Usage("");
        if (a == "--verbose") {
            o.verbose = true;
            continue;
        }
        bool known = a == "--jobs" || a == "--runs" || a == "--levels" || a == "--skills" ||
                     a == "--assets" || a == "--out";
        if (!known) Usage("unknown option '" + std::string(a) + "'");
        if (i + 1 >= argc) Usage(std::string(a) + ": expected a value");
        std::string_view v = argv[++i];
        if (a == "--jobs") {
            o.jobs = ParsePositive(a, v);
        } else if (a == "--runs") {
            o.runs = ParsePositive(a, v);
        } else if (a == "--levels") {
            // "5-9" gives first 5 and last 9. "7" has no dash, so substr takes the whole text and
            // last becomes 7 too. "-5" leaves an empty first part, which ParsePositive rejects.
            std::size_t dash = v.find('-');
            o.first = ParsePositive(a, v.substr(0, dash));
            o.last =
                dash == std::string_view::npos ? o.first : ParsePositive(a, v.substr(dash + 1));
            if (o.last < o.first) Usage("--levels: the range runs backwards");
        } else if (a == "--skills") {
            o.skills.clear();
            // With "expert,novice" the first comma is at 6, so at becomes 7; the next search finds
            // none, min gives the length 13, and at becomes 14, which ends the loop. Because the
            // test is <=, an empty value or a trailing comma still yields one empty name to look
            // up.
            for (std::size_t at = 0; at <= v.size();) {
                std::size_t comma = std::min(v.find(',', at), v.size());
                std::string_view name = v.substr(at, comma - at);
                const game::BotSkill* skill = game::BotSkill::Find(name);
                if (!skill) Usage("--skills: no skill named '" + std::string(name) + "'");
                o.skills.push_back(*skill);
                at = comma + 1;
            }
        } else if (a == "--assets") {
            o.assets = std::string(v);
        } else {
            o.out = std::string(v);
        }
    }
    return o;
}

// Past the last step of the level-1 tutorial.
constexpr int kTutorialDone = 5;

// Whether every hold on play is a tutorial window's.
bool OnlyTutorialHolds() {
    // Matching is by substring, so a tutorial's hold must carry "Tutorial" in its name to stay out
    // of the revive count. An empty list gives true.
    for (const std::string& name : game::PlayHolds::Names())
        if (name.find("Tutorial") == std::string::npos) return false;
    return true;
}

// One level, one seed, in this process. Play runs until a win, the session's final loss, play
// standing still for a minute (a scene whose loss only stops play), or the cap. Play stopped
// without a win and then running again is a revive.
RunResult PlayOnce(const std::vector<game::LevelParams>& levels, int level, int run, int skill,
                   const game::BotSkill& how) {
    // Sets up the game's static state, steps a world until an outcome, and reads the figures while
    // that world still exists. It changes process-wide state such as the preferences store, the
    // score and the random seed, which is why PlayAll calls it in a forked child.
    RunResult r;
    r.level = level;
    r.run = run;
    r.skill = skill;
    game::AutoplayBot::SetDefaultSkill(how);

    // The store lives on this stack frame, so Prefs is given null again before the function
    // returns and the store goes away.
    engine::MemoryPreferencesStore store;
    engine::Prefs::SetStore(&store);
    // Level numbers are 1-based on the command line and in the table, but 0-based here and in the
    // levels vector.
    game::LevelTarget::SetCurrentLevel(level - 1);
    // As a player who came through the levels in order: the one-time showing of each boost
    // kind happened on the level that unlocked it, so only that level forces it again.
    int kind = 0;
    // Boost kinds are numbered by the order in which levels introduce them. If levels 3 and 6 have
    // AppearBoost, a run of level 7 marks kinds 0 and 1, while a run of level 6 marks kind 0 and
    // leaves kind 1 to be forced.
    for (int i = 0; i < level - 1 && i < static_cast<int>(levels.size()); ++i) {
        if (!levels[static_cast<std::size_t>(i)].AppearBoost) continue;
        engine::Prefs::SetInt(game::PrefsKeys::NeccesserySpawn(kind), 1);
        ++kind;
    }
    // The table measures play, not reading: the level-1 tutorial is done, and every boost kind
    // this level can deal has been explained, so no tutorial window holds play.
    engine::Prefs::Set(game::PrefsKeys::TutorStep, kTutorialDone);
    const int kinds = static_cast<int>(std::size(game::LevelTarget::kBoostKinds));
    // Unlike the spawn marks above, the explanations include the kind this level itself
    // introduces: in the example, level 6 has kind 1 but shown 2. The loop is capped at the size
    // of kBoostKinds because it indexes that table directly.
    int shown = kind;
    if (level - 1 < static_cast<int>(levels.size()) &&
        levels[static_cast<std::size_t>(level - 1)].AppearBoost)
        ++shown;
    for (int k = 0; k < std::min(shown, kinds); ++k)
        engine::Prefs::Set(game::PrefsKeys::TutorialBoostApply(game::LevelTarget::kBoostKinds[k]),
                           1);
    game::StartWindow::QuickLaunch = true;
    game::PlayHolds::ReleaseAll();
    game::GameManager::SetScore(0);
    // Runs count from 0, so level 12 plays seeds 12000, 12001 and so on. Fewer than 1001 runs keep
    // two levels from sharing a seed.
    engine::Random::SetSeed(static_cast<std::uint32_t>(level * 1000 + run));

    bool won = false;
    bool lost = false;
    // The listeners write into locals of this function. The connections are declared after those
    // locals, so they are destroyed before them.
    engine::Connection winListener =
        game::LevelTarget::OnGameWin.Connect([&](std::int32_t) { won = true; });
    engine::Connection loseListener =
        game::GameManager::OnGameLose.Connect([&](std::int32_t) { lost = true; });
    engine::Connection builtListener = game::GameManager::OnNewBallValueGet.Connect(
        [&](std::int32_t v) { r.best = std::max(r.best, v); });

    {
        // The world is given a pointer to the container, so the container is declared first and
        // destroyed last. The block ends both while the preferences store is still set.
        engine::Container container;
        scenes::BindServices(container);
        engine::World world;
        world.SetContainer(&container);
        scenes::RegisterScenes(world, {.autoplay = true});
        world.LoadScene("Game");

        bool played = false;  // play has run at least once: a later resume is a revive
        bool stopped = false;
        bool onlyTutorial = false;  // every hold of this stop was a tutorial's
        std::int64_t stoppedSince = 0;
        std::int64_t frame = 0;
        // 20 minutes at 60 frames a second is 72,000 steps. Running out of them leaves the Timeout
        // set just below, since the other outcomes are assigned on the way out of the loop.
        const std::int64_t cap = std::int64_t{kCapSeconds} * kFramesPerSecond;
        r.outcome = Outcome::Timeout;
        while (frame < cap) {
            world.Step(kFrame);
            ++frame;
            if (won || lost) {
                // If both signals arrive within one step, the win counts.
                r.outcome = won ? Outcome::Win : Outcome::Lost;
                break;
            }
            bool nowStopped = game::GameManager::IsGameStopped;
            // Marks the start of a stop, not each stopped frame, so stoppedSince stays at the
            // first one. The stop is taken for a tutorial's until another hold is seen.
            if (nowStopped && !stopped) {
                stoppedSince = frame;
                onlyTutorial = true;
            }
            // Looked at on each stopped frame, because another hold may join later; once cleared,
            // the flag stays false until the next stop.
            if (nowStopped && !OnlyTutorialHolds()) onlyTutorial = false;
            // A tutorial explaining something and letting play go on is no second chance.
            if (!nowStopped && stopped && played && !onlyTutorial) ++r.revives;
            // Set after the revive test, so the first start of play, even from a stopped scene, is
            // not taken for a revive.
            if (!nowStopped) played = true;
            stopped = nowStopped;
            // The limit is 3,600 frames. Play that stops at frame 1800 is given up at frame 5400,
            // and frame goes back to 1800, so the run reports 30 seconds rather than 90. A scene
            // in which play has not yet run is exempt and goes on to the cap.
            if (stopped && played &&
                frame - stoppedSince >= kStoppedLossSeconds * kFramesPerSecond) {
                r.outcome = Outcome::Stuck;
                frame = stoppedSince;  // the outcome came when play stopped
                break;
            }
        }
        r.seconds = static_cast<double>(frame) / kFramesPerSecond;
        r.score = game::GameManager::Score();
        r.shots = static_cast<std::int32_t>(scenes::Stats().shots);
        // The tally lives in the bot, so it must be copied out before the world is destroyed. With
        // no bot found, the default tally stays.
        for (game::AutoplayBot* bot : world.FindObjectsOfType<game::AutoplayBot>(true))
            r.tally = bot->Shots();
    }

    engine::Prefs::SetStore(nullptr);
    return r;
}

// Takes a copy because it sorts. An even count averages the middle two: 10, 20, 40 and 50 give 30.
// An empty list gives 0, so callers that must tell that from a real zero need their own flag.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string Fixed(double v, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << v;
    return s.str();
}

// What the parent remembers of a running child: the read end of its pipe, and the job, so that a
// child that dies without a result can still be booked to its level, run and skill.
struct Child {
    pid_t pid;
    int fd;
    int level;
    int run;
    int skill;
};

// Keeps up to o.jobs children running: it fills the free places, waits for one child to end,
// collects its result and fills again. Results come in finishing order, which leaves no mark on
// the table, because Table groups them by skill and level and Median sorts.
std::vector<RunResult> PlayAll(const Options& o, const std::vector<game::LevelParams>& levels) {
    struct Job {
        int level, run, skill;
    };
    // The longest levels first, so the last runs to end are short ones.
    std::deque<Job> todo;
    for (int level = o.last; level >= o.first; --level)
        for (int run = 0; run < o.runs; ++run)
            for (int skill = 0; skill < static_cast<int>(o.skills.size()); ++skill)
                todo.push_back({level, run, skill});
    const std::size_t total = todo.size();
    std::vector<RunResult> results;
    std::vector<Child> running;
    while (!todo.empty() || !running.empty()) {
        while (!todo.empty() && static_cast<int>(running.size()) < o.jobs) {
            auto [level, run, skill] = todo.front();
            todo.pop_front();
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("bot_win_rates: pipe");
                std::exit(1);
            }
            // A fork copies unwritten stream buffers, so text still waiting here could appear a
            // second time if the child wrote to the same stream.
            std::cout.flush();
            std::cerr.flush();
            pid_t pid = fork();
            if (pid < 0) {
                std::perror("bot_win_rates: fork");
                std::exit(1);
            }
            if (pid == 0) {
                close(fds[0]);
                RunResult r =
                    PlayOnce(levels, level, run, skill, o.skills[static_cast<std::size_t>(skill)]);
                ssize_t w = write(fds[1], &r, sizeof r);
                // _exit skips the exit handlers and static destructors inherited from the parent.
                // A short or failed write gives status 1, which the parent reads as a crash.
                _exit(w == static_cast<ssize_t>(sizeof r) ? 0 : 1);
            }
            // The parent must drop its write end, or a read from a child that died without writing
            // would wait forever instead of seeing end of file. Doing so before the next fork also
            // keeps later children from inheriting it.
            close(fds[1]);
            running.push_back({pid, fds[0], level, run, skill});
        }
        // Take whichever child ends first; its result is already in its pipe.
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        if (done < 0) {
            // An interrupted wait has collected no child, so the loop can simply start over.
            if (errno == EINTR) continue;
            std::perror("bot_win_rates: waitpid");
            std::exit(1);
        }
        auto it = std::find_if(running.begin(), running.end(),
                               [done](const Child& c) { return c.pid == done; });
        if (it == running.end()) continue;
        Child c = *it;
        running.erase(it);
        // Starts as a crash under the job's own numbers. The child's record replaces it only if it
        // came whole and the child exited normally with status 0; a killed child gives a read of 0
        // bytes and stays a crash.
        RunResult r;
        r.level = c.level;
        r.run = c.run;
        r.skill = c.skill;
        r.outcome = Outcome::Crash;
        RunResult got;
        ssize_t n;
        do {
            n = read(c.fd, &got, sizeof got);
        } while (n < 0 && errno == EINTR);
        close(c.fd);
        if (n == static_cast<ssize_t>(sizeof got) && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            r = got;
        results.push_back(r);
        if (o.verbose) {
            static const char* kNames[] = {"win", "lost", "stopped", "timeout", "crash"};
            std::cerr << o.skills[static_cast<std::size_t>(r.skill)].name << " level " << r.level
                      << " run " << r.run << ": " << kNames[static_cast<int>(r.outcome)] << " at "
                      << Fixed(r.seconds, 1) << " s, best " << r.best << ", shots " << r.shots
                      << " (merging " << r.tally.merging << ", free " << r.tally.free << ", wasted "
                      << r.tally.wasted << "), score " << r.score << ", revives " << r.revives
                      << "\n";
        }
        // The carriage return makes the count overwrite itself on one terminal line.
        std::cerr << "\r" << results.size() << "/" << total << " runs" << std::flush;
    }
    std::cerr << "\n";
    return results;
}

std::string Targets(const game::LevelParams& p) {
    std::string s;
    for (std::int32_t v : p.TargetBallsValues)
        s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
}

// One skill's figures for one level.
struct LevelFigures {
    // clean counts wins without a revive. Lost and stuck runs have no counter of their own; they
    // are what remains of runs after wins, timeouts and crashes.
    int runs = 0, wins = 0, clean = 0, timeouts = 0, crashes = 0;
    double median = 0, medianWins = 0;
    bool anyWin = false;
    // Seven wins in 20 runs give 35; no runs give 0 instead of a division by zero.
    double WinPercent() const { return runs ? 100.0 * wins / runs : 0; }
};

LevelFigures Figures(const std::vector<RunResult>& runs) {
    LevelFigures f;
    std::vector<double> all, won;
    for (const RunResult& r : runs) {
        ++f.runs;
        // Each run enters the overall median, whatever its outcome: a timeout with the full 1,200
        // seconds, a crash with 0.
        all.push_back(r.seconds);
        if (r.outcome == Outcome::Win) {
            ++f.wins;
            won.push_back(r.seconds);
            if (r.revives == 0) ++f.clean;
        }
        f.timeouts += r.outcome == Outcome::Timeout;
        f.crashes += r.outcome == Outcome::Crash;
    }
    f.median = Median(all);
    // Median gives 0 for an empty list, so this flag lets the table print a dash for a level that
    // was not won.
    f.anyWin = !won.empty();
    f.medianWins = Median(won);
    return f;
}

std::string PathOf(const game::LevelParams& p) {
    std::string path = p.levelTemplate.empty() ? "(random)" : p.levelTemplate;
    if (p.mode == game::GameModeList::Close) path += " (closed)";
    return path;
}

std::string Degrees(float v) {
    return Fixed(v, 1) + "°";
}

// How each skill plays, from its numbers.
std::string SkillNotes(const std::vector<game::BotSkill>& skills) {
    std::ostringstream md;
    md << "| Skill | Aim noise (1 sd) | Thinking | Drag | Leads rolling balls | Bank shots | "
          "Plans the next shot |\n"
       << "|---|---:|---:|---:|---|---|---|\n";
    for (const game::BotSkill& k : skills) {
        md << "| " << k.name << " | " << Degrees(k.aimNoiseDegrees) << " | "
           << Fixed(k.thinkSeconds, 2) << " s | " << k.moveFrames << " frames | "
           << (k.leadTargets ? "yes" : "no") << " | " << (k.bankShots ? "yes" : "no") << " | "
           << (k.ladder != 0 || k.ladderTarget != 0 ? "yes" : "no") << " |\n";
    }
    // The blank line ends the Markdown table, so that the list below is not read as more rows.
    md << "\n";
    for (const game::BotSkill& k : skills)
        md << "- **" << k.name << "**: " << k.why << "\n";
    return md.str();
}

// Builds the whole report as text: results are grouped by skill and level, reduced to figures,
// then printed as a side-by-side table, a summary of steps and one detailed table per skill. Wall
// and CPU times are left to main, since they differ between runs of the same build.
std::string Table(const Options& o, const std::vector<game::LevelParams>& levels,
                  const std::vector<RunResult>& results) {
    const std::size_t skills = o.skills.size();
    // [skill][level] -> runs
    std::vector<std::map<int, std::vector<RunResult>>> bySkill(skills);
    for (const RunResult& r : results)
        bySkill[static_cast<std::size_t>(r.skill)][r.level].push_back(r);
    std::vector<std::map<int, LevelFigures>> figures(skills);
    for (std::size_t k = 0; k < skills; ++k)
        for (const auto& [level, runs] : bySkill[k])
            figures[k][level] = Figures(runs);

    std::ostringstream md;
    md << "# Bot win rates\n\n"
       << "How often the autoplay bot wins each level, at each of its skills: " << o.runs
       << " runs per level and skill, headless, each in a fresh process with an empty store and "
          "a fixed seed (level × 1000 + run; every skill plays the same seeds), so one build "
          "always gives the same table. The store holds what a player who came through the "
          "levels in order would have: the level counter, and the one-time showing of each "
          "boost kind already spent on the level that unlocked it, the level-1 tutorial done "
          "and every boost kind the level can deal already explained, so no tutorial window "
          "holds play (a tutorial hold is never counted as a revive).\n\n"
          "A run ends with a win (every target built), a loss (the session's final loss, after "
          "the one revive the level offers; or play stopped for "
       << kStoppedLossSeconds << " simulated seconds without a win), or a loss at the cap of "
       << kCapSeconds / 60
       << " simulated minutes (counted under Timeouts). No revive counts the wins in which "
          "play never had to be resumed after the chain reached its end. Times are simulated "
          "seconds to the outcome, the median over all runs and over the won runs.\n\n"
       << "Regenerate from the repository root with `make win-rates`, or after a build:\n\n"
       << "    build/default/bot_win_rates --jobs 8 --runs " << o.runs
       << " --out docs/bot-win-rates.md\n\n"
       << "## Skills\n\n"
       << SkillNotes(o.skills) << "\n## Win rates side by side\n\n"
       << "A step marks a level whose win rate differs from the level before by more than "
       << kStepPoints << " points.\n\n"
       << "| Level | File | Path | Targets |";
    for (const game::BotSkill& k : o.skills)
        md << " " << k.name << " win % | step |";
    md << "\n|---:|---|---|---|";
    for (std::size_t k = 0; k < skills; ++k)
        md << "---:|---|";
    md << "\n";
    std::vector<std::vector<std::string>> steps(skills);
    for (int level = o.first; level <= o.last; ++level) {
        const game::LevelParams& p = levels[static_cast<std::size_t>(level - 1)];
        md << "| " << level << " | " << p.name << " | " << PathOf(p) << " | " << Targets(p) << " |";
        for (std::size_t k = 0; k < skills; ++k) {
            // The reference stays good while figures[k] is indexed again below, because std::map
            // does not move its entries when others are added.
            const LevelFigures& f = figures[k][level];
            std::string step;
            // The first level shown has no neighbour before it in the results, so its step stays
            // blank even when the range starts at, say, level 5.
            if (level > o.first) {
                double d = f.WinPercent() - figures[k][level - 1].WinPercent();
                if (std::fabs(d) > kStepPoints) {
                    // A fall brings its own minus sign, so only a rise needs one added. From 80 %
                    // at level 4 to 60 % at level 5, d is -20 and the list entry reads "4→5
                    // (-20)".
                    step = (d > 0 ? "+" : "") + Fixed(d, 0);
                    steps[k].push_back(std::to_string(level - 1) + "→" + std::to_string(level) +
                                       " (" + step + ")");
                }
            }
            md << " " << Fixed(f.WinPercent(), 0) << " | " << step << " |";
        }
        md << "\n";
    }
    md << "\n";
    for (std::size_t k = 0; k < skills; ++k) {
        md << "- " << o.skills[k].name << ": ";
        if (steps[k].empty()) {
            md << "no step over " << kStepPoints << " points";
        } else {
            md << steps[k].size() << (steps[k].size() == 1 ? " step" : " steps") << " over "
               << kStepPoints << " points: ";
            for (std::size_t i = 0; i < steps[k].size(); ++i)
                md << (i ? ", " : "") << steps[k][i];
        }
        md << ".\n";
    }

    for (std::size_t k = 0; k < skills; ++k) {
        md << "\n## " << o.skills[k].name << "\n\n"
           << "| Level | File | Path | Targets | Runs | Wins | Win % | No revive | Median s | "
              "Median s (wins) | Timeouts | Crashes |\n"
           << "|---:|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        int allRuns = 0, allWins = 0;
        // The map iterates in level order, whatever order the runs finished in.
        for (const auto& [level, f] : figures[k]) {
            const game::LevelParams& p = levels[static_cast<std::size_t>(level - 1)];
            allRuns += f.runs;
            allWins += f.wins;
            md << "| " << level << " | " << p.name << " | " << PathOf(p) << " | " << Targets(p)
               << " | " << f.runs << " | " << f.wins << " | " << Fixed(f.WinPercent(), 0) << " | "
               << f.clean << " | " << Fixed(f.median, 1) << " | "
               << (f.anyWin ? Fixed(f.medianWins, 1) : "–") << " | " << f.timeouts << " | "
               << f.crashes << " |\n";
        }
        // The total divides summed wins by summed runs, rather than averaging the levels'
        // percentages.
        md << "\nAll levels: " << allWins << " wins in " << allRuns << " runs ("
           << Fixed(allRuns ? 100.0 * allWins / allRuns : 0, 1) << " %).\n";
    }
    return md.str();
}

}  // namespace

// Everything the runs share, such as asset roots, the level list, the dictionary and the screen
// size, is set up once here before PlayAll forks, and the children inherit it.
int main(int argc, char** argv) {
    Options o = ParseOptions(argc, argv);

    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    if (!o.assets.empty() && !fs::is_directory(o.assets)) Usage("--assets: not a folder");
    engine::Assets::SetRoots(MERGELINE_ASSET_DIR, o.assets);
    std::vector<game::LevelParams> levels;
    try {
        levels = game::LevelList::Read();
        game::Localizator::InitilizeDictionary();
    } catch (const std::exception& e) {
        std::cerr << "bot_win_rates: " << e.what() << "\n";
        return 1;
    }
    int count = static_cast<int>(levels.size());
    // The 0 that stands for the last level can be resolved only now that the list is read. PlayAll
    // and Table index levels by these numbers, so a range beyond the list must stop here.
    if (o.last == 0) o.last = count;
    if (o.first > count || o.last > count)
        Usage("--levels: there are " + std::to_string(count) + " levels");

    engine::RenderOptions ro;
    std::unique_ptr<engine::RenderBackend> backend = engine::CreateNullBackend(ro);
    engine::Screen::SetSize(ro.width, ro.height);

    // A steady clock keeps the measured time right even if the system's clock is changed during a
    // long batch.
    auto began = std::chrono::steady_clock::now();
    std::vector<RunResult> results = PlayAll(o, levels);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    rusage children{};
    // This counts children that have been waited for, and PlayAll has collected all of its own by
    // the time it returns.
    getrusage(RUSAGE_CHILDREN, &children);
    // Joins whole seconds and microseconds: 2 s and 500,000 µs give 2.5.
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    // Not in the table: it must read the same from one build to the next.
    std::cerr << results.size() << " runs in " << Fixed(wall, 1) << " s wall, "
              << Fixed(seconds(children.ru_utime) + seconds(children.ru_stime), 1)
              << " s CPU in the runs\n";
    std::string table = Table(o, levels, results);

    fs::path out(o.out);
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, opening the file fails and
    // the check after the write reports it.
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    std::ofstream f(out);
    f << table;
    if (!f) {
        std::cerr << "bot_win_rates: --out: cannot write '" << o.out << "'\n";
        return 1;
    }
    std::cout << table;
    return 0;
}
