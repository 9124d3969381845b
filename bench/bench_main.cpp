// The benchmark program's main: runs the benchmarks as Google Benchmark does, then prints the
// table of figures, their targets and what was measured (medians where a figure repeats), and
// writes the same table to bench-results.json beside the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/game_sounds.h"

namespace {

struct Measured {
  double nanoseconds = 0.0;     // real time per iteration
  double cpuNanoseconds = 0.0;  // CPU time per iteration
  std::map<std::string, double> counters;
};

// Keeps every run (the median aggregate when a benchmark repeats) for the table at the end.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool aggregate = run.run_type == Run::RT_Aggregate;
      if (aggregate && run.aggregate_name != "median") continue;
      // The figure's name without the repetitions and iterations the run was made with.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      Measured m;
      m.nanoseconds = run.GetAdjustedRealTime() * Scale(run.time_unit);
      m.cpuNanoseconds = run.GetAdjustedCPUTime() * Scale(run.time_unit);
      for (const auto& [key, counter] : run.counters) m.counters[key] = counter.value;
      // A median replaces the single runs of its benchmark.
      if (aggregate || results.count(name) == 0) results[name] = m;
    }
  }
  std::map<std::string, Measured> results;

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

const Measured* Find(const TableReporter& r, const std::string& name) {
  auto it = r.results.find(name);
  return it == r.results.end() ? nullptr : &it->second;
}

double Counter(const Measured* m, const char* key) {
  if (m == nullptr) return -1.0;
  auto it = m->counters.find(key);
  return it == m->counters.end() ? -1.0 : it->second;
}

struct TableRow {
  std::string figure, target, measured;
};
std::vector<TableRow> sRows;

void Row(const std::string& figure, const std::string& target, const std::string& measured) {
  std::printf("| %-44s | %-26s | %-34s |\n", figure.c_str(), target.c_str(), measured.c_str());
  sRows.push_back({figure, target, measured});
}

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Every row of the table, header and rule aside, as a list of {figure, target, measured}.
void WriteJson(const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) {
    std::fprintf(stderr, "touchline_bench: cannot write %s\n", path.c_str());
    return;
  }
  std::fprintf(out, "[\n");
  for (size_t i = 2; i < sRows.size(); ++i)
    std::fprintf(out, "  {\"figure\": %s, \"target\": %s, \"measured\": %s}%s\n",
                 Json(sRows[i].figure).c_str(), Json(sRows[i].target).c_str(),
                 Json(sRows[i].measured).c_str(), i + 1 < sRows.size() ? "," : "");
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
  Row("Figure", "Target", "Measured");
  Row(std::string(44, '-'), std::string(26, '-'), std::string(34, '-'));
  if (const Measured* m = Find(r, "MatchFrame/fixture")) {
    Row("MatchFrame/fixture: time per frame", "<= 6 us", Format("%.2f us", m->nanoseconds / 1e3));
    Row("MatchFrame/fixture: heap allocations", "0 per frame",
        Format("%.2f per frame", Counter(m, "allocs")));
  }
  if (const Measured* m = Find(r, "MatchFrame/fullMatch")) {
    Row("MatchFrame/fullMatch: time per frame", "<= 8 us",
        Format("%.2f us (CPU %.2f us)", m->nanoseconds / 1e3, m->cpuNanoseconds / 1e3));
    Row("MatchFrame/fullMatch: heap allocations", "0 per frame",
        Format("%.2f per frame", Counter(m, "allocs")));
  }
  const Measured* base = Find(r, "EngineFrame/objects:100");
  for (const char* n : {"100", "1000", "10000"}) {
    const Measured* m = Find(r, std::string("EngineFrame/objects:") + n);
    if (m == nullptr) continue;
    const double perObject = m->nanoseconds / std::stod(n);
    const double ratio = base != nullptr ? perObject / (base->nanoseconds / 100.0) : 0.0;
    Row(std::string("EngineFrame/objects:") + n + ": time per object", "flat (x1 of objects:100)",
        Format("%.1f ns (x%.2f)", perObject, ratio));
  }
  const Measured* few = Find(r, "PhysicsStep/colliders:10");
  for (const char* n : {"10", "40", "200"}) {
    const Measured* m = Find(r, std::string("PhysicsStep/colliders:") + n);
    if (m == nullptr) continue;
    const double ratio = few != nullptr ? m->nanoseconds / few->nanoseconds : 0.0;
    Row(std::string("PhysicsStep/colliders:") + n, std::string(n) == "200" ? "<= 3 x colliders:10" : "-",
        Format("%.2f us (x%.2f)", m->nanoseconds / 1e3, ratio));
  }
  if (const Measured* m = Find(r, "Startup/FirstFrame"))
    Row("Startup/FirstFrame", "<= 10 ms", Format("%.2f ms", m->nanoseconds / 1e6));
  if (const Measured* m = Find(r, "SceneLoad/MatchFixture"))
    Row("SceneLoad/MatchFixture", "-", Format("%.1f us", m->nanoseconds / 1e3));
  if (const Measured* m = Find(r, "Headless/StartToTheMenu")) {
    Row("Start to the first main-menu frame, headless", "<= 50 ms CPU",
        Format("%.1f ms", Counter(m, "cpu_ms")));
    Row("  its peak resident memory", "<= 20 MiB", Format("%.1f MiB", Counter(m, "resident_MiB")));
  }
  if (const Measured* m = Find(r, "Headless/WholeCup"))
    Row("Headless cup (seed 1), peak resident", "<= 24 MiB",
        Format("%.1f MiB (%.1f s CPU)", Counter(m, "resident_MiB"), Counter(m, "cpu_ms") / 1e3));
  // The match frame drawn on the software GL (quality: 0 low, 1 medium, 2 high), and what it asks
  // of the GPU.
  for (const auto& [level, name] : {std::pair{"0", "low"}, {"1", "medium"}, {"2", "high"}}) {
    const Measured* m = Find(r, std::string("RenderFrame/match/quality:") + level);
    if (m == nullptr) continue;
    const bool medium = std::string(name) == "medium";
    Row(std::string("Software-GL match frame 1280 x 720, ") + name, medium ? "<= 60 ms" : "-",
        Format("%.1f ms (CPU %.1f ms)", m->nanoseconds / 1e6, m->cpuNanoseconds / 1e6));
    Row(std::string("  bytes uploaded a frame, ") + name, "<= 64 KB",
        Format("%.1f KB", Counter(m, "upload_KB")));
    Row(std::string("  draw calls, triangles a frame, ") + name, "-",
        Format("%.0f, %.0f", Counter(m, "draw_calls"), Counter(m, "triangles")));
    Row(std::string("  full-screen copies a frame, ") + name, "<= 1",
        Format("%.0f", Counter(m, "full_screen_passes")));
  }
  if (const Measured* m = Find(r, "Headless/FullQuickMatch"))
    Row("Headless full quick match, x engine time", ">= 2000 x",
        Format("%.0f x (%.0f ms CPU)", Counter(m, "x_realtime"), Counter(m, "cpu_ms")));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tl::RegisterGameSounds();  // as the program does at start-up: the fixtures' sound object asks for them
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintTable(reporter);
  WriteJson((std::filesystem::read_symlink("/proc/self/exe").parent_path() / "bench-results.json").string());
  return 0;
}
