// The figures the benchmark program keeps for its table: each benchmark's time per iteration, wall
// and CPU, and its counters, as the median and the mean of its repetitions (or its one run), and the
// arguments it starts with when nobody asks for other repetitions. Plain data, so that the tests
// can check what a table is made of without running a benchmark.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tl::bench {

constexpr int kDefaultRepetitions = 5;  // runs of each benchmark when no --benchmark_repetitions is given

// One run, or one statistic over the runs, of a benchmark: per iteration.
struct Measurement {
  double wallNs = 0.0;  // real time, nanoseconds
  double cpuNs = 0.0;   // CPU time of this process, nanoseconds
  std::map<std::string, double> counters;

  double Counter(const std::string& key, double missing = -1.0) const {
    auto it = counters.find(key);
    return it == counters.end() ? missing : it->second;
  }
  // The CPU time of what was measured: a benchmark that times the program started beside it gives
  // that child's CPU in its "cpu_ms" counter, where this process's own CPU would be only the wait.
  double FigureCpuNs() const {
    const double childMs = Counter("cpu_ms");
    return childMs >= 0.0 ? childMs * 1e6 : cpuNs;
  }
};

struct Figure {
  Measurement median;   // the median of the repetitions; the run itself when there is one
  Measurement mean;     // the mean of the repetitions; the run itself when there is one
  int repetitions = 0;  // runs the statistics are over
};

class FigureTable {
 public:
  // A benchmark's single run (aggregate "") or one of its statistics ("mean", "median", "stddev",
  // "cv"). The median and the mean, once given, stand for the benchmark whatever order the runs
  // come in; a single run stands for it only while no statistic has, and only the first one.
  void Add(const std::string& name, std::string_view aggregate, const Measurement& m, int repetitions) {
    Entry& e = entries_[name];
    if (aggregate.empty()) {
      ++e.runs;
      if (e.runs == 1 && !e.haveMedian) e.figure.median = m;
      if (e.runs == 1 && !e.haveMean) e.figure.mean = m;
    } else if (aggregate == "median") {
      e.figure.median = m;
      e.haveMedian = true;
    } else if (aggregate == "mean") {
      e.figure.mean = m;
      e.haveMean = true;
    }  // the spread ("stddev", "cv") is no figure of the table; it only tells the repetitions
    e.figure.repetitions = std::max({e.figure.repetitions, e.runs, repetitions});
  }

  const Figure* Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.figure;
  }

 private:
  struct Entry {
    Figure figure;
    int runs = 0;
    bool haveMedian = false, haveMean = false;
  };
  std::map<std::string, Entry> entries_;
};

// The program's arguments with the table's repetitions added when the command line gives none
// (and, then, only the statistics shown on the console, not every run).
inline std::vector<std::string> WithDefaultRepetitions(std::vector<std::string> args) {
  const auto given = [&](std::string_view flag) {
    return std::any_of(args.begin(), args.end(), [&](const std::string& a) {
      return a.compare(0, flag.size(), flag) == 0 && (a.size() == flag.size() || a[flag.size()] == '=');
    });
  };
  if (!given("--benchmark_repetitions")) {
    args.push_back("--benchmark_repetitions=" + std::to_string(kDefaultRepetitions));
    if (!given("--benchmark_display_aggregates_only") && !given("--benchmark_report_aggregates_only"))
      args.push_back("--benchmark_display_aggregates_only=true");
  }
  return args;
}

}  // namespace tl::bench
