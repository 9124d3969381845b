// The benchmark program's main: runs the benchmarks as Google Benchmark does, each repeated, then
// prints the table of figures, their targets, what was measured (the medians of the repetitions)
// and the wall and CPU time of each, and writes the same table to bench-results.json beside the
// program, with the means too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_table.h"
#include "content/game_sounds.h"

namespace {

using tl::bench::Figure;
using tl::bench::Measurement;

// Keeps every run (the median and mean when a benchmark repeats) for the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The figure's name without the repetitions and iterations the run was made with.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      Measurement m;
      m.wallNs = run.GetAdjustedRealTime() * Scale(run.time_unit);
      m.cpuNs = run.GetAdjustedCPUTime() * Scale(run.time_unit);
      for (const auto& [key, counter] : run.counters) m.counters[key] = counter.value;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      table.Add(name, aggregate ? run.aggregate_name : std::string(), m, static_cast<int>(run.repetitions));
    }
  }
  tl::bench::FigureTable table;

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond:
        return 1.0;
      case benchmark::kMicrosecond:
        return 1e3;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kSecond:
        return 1e9;
    }
    return 1.0;
  }
};

const Figure* Find(const TableReporter& r, const std::string& name) {
  return r.table.Find(name);
}

double Counter(const Figure* f, const char* key) {
  return f == nullptr ? -1.0 : f->median.Counter(key);
}

// A time in the unit that reads best.
std::string Time(double ns) {
  char text[32];
  if (ns < 1e3)
    std::snprintf(text, sizeof text, "%.1f ns", ns);
  else if (ns < 1e6)
    std::snprintf(text, sizeof text, "%.2f us", ns / 1e3);
  else if (ns < 1e9)
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  else
    std::snprintf(text, sizeof text, "%.2f s", ns / 1e9);
  return text;
}

// A row of the table: what was measured, and the wall and CPU time of the benchmark it comes from
// (per iteration, divided by `per` where the figure is per object), medians and means.
struct TableRow {
  std::string figure, target, measured;
  const Figure* from = nullptr;
  double per = 1.0;
};
std::vector<TableRow> sRows;

void Row(const std::string& figure, const std::string& target, const std::string& measured,
         const Figure* from = nullptr, double per = 1.0) {
  const std::string wall = from != nullptr ? Time(from->median.wallNs / per) : std::string("-");
  const std::string cpu = from != nullptr ? Time(from->median.FigureCpuNs() / per) : std::string("-");
  std::printf("| %-44s | %-26s | %-34s | %-10s | %-10s |\n", figure.c_str(), target.c_str(), measured.c_str(),
              wall.c_str(), cpu.c_str());
  sRows.push_back({figure, target, measured, from, per});
}

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Every figure of the table as {figure, target, measured} with its times in nanoseconds (the
// median and the mean of the repetitions) and how many repetitions they are over.
void WriteJson(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) {
    std::fprintf(stderr, "touchline_bench: cannot write %s\n", path.c_str());
    return;
  }
  std::fprintf(out, "[\n");
  for (size_t i = 0; i < sRows.size(); ++i) {
    const TableRow& row = sRows[i];
    std::string times;
    if (row.from != nullptr) {
      const Figure& f = *row.from;
      times = ", \"wall_ns\": " + Number(f.median.wallNs / row.per) +
              ", \"cpu_ns\": " + Number(f.median.FigureCpuNs() / row.per) +
              ", \"wall_ns_mean\": " + Number(f.mean.wallNs / row.per) +
              ", \"cpu_ns_mean\": " + Number(f.mean.FigureCpuNs() / row.per) +
              ", \"repetitions\": " + std::to_string(f.repetitions);
    }
    std::fprintf(out, "  {\"figure\": %s, \"target\": %s, \"measured\": %s%s}%s\n", Json(row.figure).c_str(),
                 Json(row.target).c_str(), Json(row.measured).c_str(), times.c_str(),
                 i + 1 < sRows.size() ? "," : "");
  }
  std::fprintf(out, "]\n");
  std::fclose(out);
  std::printf("\n(written to %s)\n", path.c_str());
}

std::string Format(const char* format, double a, double b = 0.0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

void PrintTable(const TableReporter& r) {
  std::printf("\n");
  std::printf("| %-44s | %-26s | %-34s | %-10s | %-10s |\n", "Figure", "Target", "Measured (median)", "Wall",
              "CPU");
  std::printf("| %s | %s | %s | %s | %s |\n", std::string(44, '-').c_str(), std::string(26, '-').c_str(),
              std::string(34, '-').c_str(), std::string(10, '-').c_str(), std::string(10, '-').c_str());
  if (const Figure* m = Find(r, "MatchFrame/fixture")) {
    Row("MatchFrame/fixture: time per frame", "<= 6 us", Format("%.2f us", m->median.wallNs / 1e3), m);
    Row("MatchFrame/fixture: heap allocations", "0 per frame", Format("%.2f per frame", Counter(m, "allocs")),
        m);
  }
  if (const Figure* m = Find(r, "MatchFrame/fullMatch")) {
    Row("MatchFrame/fullMatch: time per frame", "<= 8 us",
        Format("%.2f us (CPU %.2f us)", m->median.wallNs / 1e3, m->median.cpuNs / 1e3), m);
    Row("MatchFrame/fullMatch: heap allocations", "0 per frame",
        Format("%.2f per frame", Counter(m, "allocs")), m);
  }
  const Figure* base = Find(r, "EngineFrame/objects:100");
  for (const char* n : {"100", "1000", "10000"}) {
    const Figure* m = Find(r, std::string("EngineFrame/objects:") + n);
    if (m == nullptr) continue;
    const double objects = std::stod(n);
    const double perObject = m->median.wallNs / objects;
    const double ratio = base != nullptr ? perObject / (base->median.wallNs / 100.0) : 0.0;
    Row(std::string("EngineFrame/objects:") + n + ": time per object", "flat (x1 of objects:100)",
        Format("%.1f ns (x%.2f)", perObject, ratio), m, objects);
  }
  const Figure* few = Find(r, "PhysicsStep/colliders:10");
  for (const char* n : {"10", "40", "200"}) {
    const Figure* m = Find(r, std::string("PhysicsStep/colliders:") + n);
    if (m == nullptr) continue;
    const double ratio = few != nullptr ? m->median.wallNs / few->median.wallNs : 0.0;
    Row(std::string("PhysicsStep/colliders:") + n, std::string(n) == "200" ? "<= 3 x colliders:10" : "-",
        Format("%.2f us (x%.2f)", m->median.wallNs / 1e3, ratio), m);
  }
  if (const Figure* m = Find(r, "Startup/FirstFrame"))
    Row("Startup/FirstFrame", "<= 10 ms", Format("%.2f ms", m->median.wallNs / 1e6), m);
  if (const Figure* m = Find(r, "SceneLoad/MatchFixture"))
    Row("SceneLoad/MatchFixture", "-", Format("%.1f us", m->median.wallNs / 1e3), m);
  if (const Figure* m = Find(r, "Headless/StartToTheMenu")) {
    Row("Start to the first main-menu frame, headless", "<= 50 ms CPU",
        Format("%.1f ms", Counter(m, "cpu_ms")), m);
    Row("  its peak resident memory", "<= 20 MiB", Format("%.1f MiB", Counter(m, "resident_MiB")), m);
  }
  if (const Figure* m = Find(r, "Headless/WholeCup"))
    Row("Headless cup (seed 1), peak resident", "<= 24 MiB",
        Format("%.1f MiB (%.1f s CPU)", Counter(m, "resident_MiB"), Counter(m, "cpu_ms") / 1e3), m);
  // The match frame drawn on the software GL (quality: 0 low, 1 medium, 2 high), and what it asks
  // of the GPU.
  for (const auto& [level, name] : {std::pair{"0", "low"}, {"1", "medium"}, {"2", "high"}}) {
    const Figure* m = Find(r, std::string("RenderFrame/match/quality:") + level);
    if (m == nullptr) continue;
    const bool medium = std::string(name) == "medium";
    Row(std::string("Software-GL match frame 1280 x 720, ") + name, medium ? "<= 60 ms" : "-",
        Format("%.1f ms (CPU %.1f ms)", m->median.wallNs / 1e6, m->median.cpuNs / 1e6), m);
    Row(std::string("  bytes uploaded a frame, ") + name, "<= 64 KB",
        Format("%.1f KB", Counter(m, "upload_KB")), m);
    Row(std::string("  draw calls, triangles a frame, ") + name, "-",
        Format("%.0f, %.0f", Counter(m, "draw_calls"), Counter(m, "triangles")), m);
    Row(std::string("  full-screen copies a frame, ") + name, "<= 1",
        Format("%.0f", Counter(m, "full_screen_passes")), m);
  }
  if (const Figure* m = Find(r, "Headless/FullQuickMatch"))
    Row("Headless full quick match, x engine time", ">= 2000 x",
        Format("%.0f x (%.0f ms CPU)", Counter(m, "x_realtime"), Counter(m, "cpu_ms")), m);
}

}  // namespace

int main(int argc, char** argv) {
  // Every benchmark repeats as the command line asks (--benchmark_repetitions=N), five times if it
  // does not; the table takes the median and the bench-results.json the median and the mean.
  std::vector<std::string> args = tl::bench::WithDefaultRepetitions({argv, argv + argc});
  std::vector<char*> argp;
  for (std::string& a : args) argp.push_back(a.data());
  int count = static_cast<int>(argp.size());
  argp.push_back(nullptr);
  benchmark::Initialize(&count, argp.data());
  tl::RegisterGameSounds();  // as the program does at start-up: the fixtures' sound object asks for them
  if (benchmark::ReportUnrecognizedArguments(count, argp.data())) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintTable(reporter);
  WriteJson((std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench-results.json").string());
  return 0;
}
