// The benchmark program's table: which run stands for a figure when the benchmarks repeat, and the
// repetitions the program asks for when the command line does not.
#include "bench_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tl::bench {
namespace {

Measurement Took(double wallNs, double cpuNs) {
  Measurement m;
  m.wallNs = wallNs;
  m.cpuNs = cpuNs;
  return m;
}

// One benchmark's report as it comes to the table: a run is {aggregate name, wall, cpu}, "" for a
// single run.
struct Reported {
  const char* aggregate;
  double wallNs, cpuNs;
};

TEST(BenchTable, TheMedianAndTheMeanStandForARepeatedFigureWhateverOrderTheRunsCome) {
  struct Case {
    const char* what;
    std::vector<Reported> runs;
    int repetitions;  // as each run reports it
    double medianWall, medianCpu, meanWall, meanCpu;
    int figureRepetitions;
  };
  const Case cases[] = {
      {"one run", {{"", 10, 9}}, 1, 10, 9, 10, 9, 1},
      {"five runs, then the statistics",
       {{"", 30, 29},
        {"", 10, 9},
        {"", 20, 19},
        {"", 50, 49},
        {"", 40, 39},
        {"mean", 30, 29},
        {"median", 31, 28},
        {"stddev", 15, 15},
        {"cv", 0.5, 0.5}},
       5,
       31,
       28,
       30,
       29,
       5},
      {"the statistics alone", {{"median", 7, 6}, {"mean", 8, 5}, {"stddev", 1, 1}}, 3, 7, 6, 8, 5, 3},
      {"a single run after the statistics",
       {{"mean", 8, 5}, {"median", 7, 6}, {"", 99, 98}},
       4,
       7,
       6,
       8,
       5,
       4},
      {"a second single run does not replace the first", {{"", 10, 9}, {"", 99, 98}}, 1, 10, 9, 10, 9, 2},
  };
  for (const Case& c : cases) {
    FigureTable table;
    for (const Reported& r : c.runs)
      table.Add("Some/figure", r.aggregate, Took(r.wallNs, r.cpuNs), c.repetitions);
    const Figure* f = table.Find("Some/figure");
    ASSERT_NE(f, nullptr) << c.what;
    EXPECT_DOUBLE_EQ(f->median.wallNs, c.medianWall) << c.what;
    EXPECT_DOUBLE_EQ(f->median.cpuNs, c.medianCpu) << c.what;
    EXPECT_DOUBLE_EQ(f->mean.wallNs, c.meanWall) << c.what;
    EXPECT_DOUBLE_EQ(f->mean.cpuNs, c.meanCpu) << c.what;
    EXPECT_EQ(f->repetitions, c.figureRepetitions) << c.what;
    EXPECT_EQ(table.Find("Other/figure"), nullptr) << c.what;
  }
}

TEST(BenchTable, FiguresOfDifferentBenchmarksAreKeptApartWithTheirCounters) {
  FigureTable table;
  Measurement a = Took(100, 90), b = Took(5, 4);
  a.counters["allocs"] = 0.25;
  table.Add("MatchFrame/fullMatch", "median", a, 5);
  table.Add("EngineFrame/objects:100", "median", b, 5);
  table.Add("EngineFrame/objects:1000", "", Took(50, 40), 1);
  ASSERT_NE(table.Find("MatchFrame/fullMatch"), nullptr);
  EXPECT_DOUBLE_EQ(table.Find("MatchFrame/fullMatch")->median.wallNs, 100);
  EXPECT_DOUBLE_EQ(table.Find("MatchFrame/fullMatch")->median.Counter("allocs"), 0.25);
  EXPECT_DOUBLE_EQ(table.Find("MatchFrame/fullMatch")->median.Counter("x_realtime"), -1.0);
  EXPECT_DOUBLE_EQ(table.Find("EngineFrame/objects:100")->median.wallNs, 5);
  EXPECT_DOUBLE_EQ(table.Find("EngineFrame/objects:1000")->median.wallNs, 50);
}

// A figure of the program started beside the bench has the child's CPU time in its counter; the
// bench's own CPU time is then only the wait, and is not the figure's.
TEST(BenchTable, AFiguresCpuTimeIsTheChildProgramsWhereItHasOne) {
  Measurement inProcess = Took(2000, 1500);
  EXPECT_DOUBLE_EQ(inProcess.FigureCpuNs(), 1500);
  Measurement child = Took(30e6, 0.2e6);
  child.counters["cpu_ms"] = 22.5;
  EXPECT_DOUBLE_EQ(child.FigureCpuNs(), 22.5e6);
  child.counters["cpu_ms"] = 0.0;
  EXPECT_DOUBLE_EQ(child.FigureCpuNs(), 0.0);
}

TEST(BenchTable, TheProgramRepeatsEachBenchmarkFiveTimesUnlessTheCommandLineSaysHowOften) {
  struct Case {
    std::vector<std::string> args, expected;
  };
  const Case cases[] = {
      {{"bench"}, {"bench", "--benchmark_repetitions=5", "--benchmark_display_aggregates_only=true"}},
      {{"bench", "--benchmark_filter=Headless"},
       {"bench", "--benchmark_filter=Headless", "--benchmark_repetitions=5",
        "--benchmark_display_aggregates_only=true"}},
      {{"bench", "--benchmark_repetitions=12"}, {"bench", "--benchmark_repetitions=12"}},
      {{"bench", "--benchmark_repetitions=1", "--benchmark_filter=Match"},
       {"bench", "--benchmark_repetitions=1", "--benchmark_filter=Match"}},
      // What shows on the console is left as asked.
      {{"bench", "--benchmark_display_aggregates_only=false"},
       {"bench", "--benchmark_display_aggregates_only=false", "--benchmark_repetitions=5"}},
      {{"bench", "--benchmark_report_aggregates_only=true"},
       {"bench", "--benchmark_report_aggregates_only=true", "--benchmark_repetitions=5"}},
      // A flag that only begins with the same letters is another flag.
      {{"bench", "--benchmark_repetitionsx=3"},
       {"bench", "--benchmark_repetitionsx=3", "--benchmark_repetitions=5",
        "--benchmark_display_aggregates_only=true"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultRepetitions(c.args), c.expected) << c.args.back();
}

}  // namespace
}  // namespace tl::bench
