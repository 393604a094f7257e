// Counts the solutions (up to 2) of all 205 stored boards with our solver and
// with z3 on the same model: a colour 0..3 per colour cell that touches a
// clue, and per clue and colour the number of its cells with that colour.
// Prints the times and their ratios; the solvers are first checked to agree
// on every board.
#include <benchmark/benchmark.h>
#include <z3++.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/levels/BoardListing.h"
#include "puzzle/levels/ClueModel.h"
#include "puzzle/levels/Grader.h"
#include "puzzle/levels/Solver.h"

namespace {

std::vector<levels::ClueModel> AllModels() {
    std::vector<levels::ClueModel> models;
    for (const levels::ListedBoard& board : levels::ListBoards()) {
        models.push_back(levels::BuildClueModel(board.grid));
    }
    return models;
}

const std::vector<levels::ClueModel>& Models() {
    static const std::vector<levels::ClueModel> models = AllModels();
    return models;
}

// How the model is put to z3: one integer 0..3 per cell with sums of
// if-then-else terms per clue and colour, or one Boolean per cell and colour
// with pseudo-Boolean equalities (exactly one colour per cell, the clue's count
// per colour). The second suits z3 better; both are timed.
enum class Encoding { Integers, Booleans };

// One board's model in z3: its constraints, and the terms whose values pin
// down a colouring (to exclude a colouring once found).
struct Z3Board {
    z3::expr_vector constraints;
    z3::expr_vector terms;
};

class Z3Models {
  public:
    explicit Z3Models(Encoding encoding) {
        for (const levels::ClueModel& model : Models()) {
            boards_.push_back(encoding == Encoding::Integers ? Integers(model) : Booleans(model));
        }
    }

    int Count(std::size_t board, int limit) {
        const Z3Board& b = boards_[board];
        z3::solver solver(context_);
        solver.add(b.constraints);
        int found = 0;
        while (found < limit && solver.check() == z3::sat) {
            ++found;
            const z3::model model = solver.get_model();
            z3::expr_vector differs(context_);
            for (int t = 0; t < static_cast<int>(b.terms.size()); ++t) {
                differs.push_back(b.terms[t] != model.eval(b.terms[t], true));
            }
            if (differs.empty()) {
                break;  // no cells: the one empty colouring
            }
            solver.add(z3::mk_or(differs));
        }
        return found;
    }

    std::size_t size() const { return boards_.size(); }

  private:
    z3::expr Name(const char* prefix, int v, int colour = -1) {
        std::string name = prefix + std::to_string(v);
        if (colour >= 0) {
            name += "_" + std::to_string(colour);
        }
        return context_.constant(name.c_str(),
                                 colour >= 0 ? context_.bool_sort() : context_.int_sort());
    }

    Z3Board Integers(const levels::ClueModel& model) {
        Z3Board b{z3::expr_vector(context_), z3::expr_vector(context_)};
        for (int v = 0; v < model.variableCount; ++v) {
            const z3::expr x = Name("x", v);
            b.terms.push_back(x);
            b.constraints.push_back(x >= 0 && x <= 3);
        }
        for (int c = 0; c < model.clueCount; ++c) {
            const levels::Clue& clue = model.clues[static_cast<std::size_t>(c)];
            for (int colour = 0; colour < levels::kColours; ++colour) {
                z3::expr sum = context_.int_val(0);
                for (int i = 0; i < clue.size; ++i) {
                    const z3::expr x = b.terms[clue.variables[static_cast<std::size_t>(i)]];
                    sum = sum + z3::ite(x == colour, context_.int_val(1), context_.int_val(0));
                }
                b.constraints.push_back(sum == clue.counts[static_cast<std::size_t>(colour)]);
            }
        }
        return b;
    }

    Z3Board Booleans(const levels::ClueModel& model) {
        Z3Board b{z3::expr_vector(context_), z3::expr_vector(context_)};
        const std::vector<int> ones(levels::kMaxClueNeighbours, 1);
        for (int v = 0; v < model.variableCount; ++v) {
            z3::expr_vector colours(context_);
            for (int colour = 0; colour < levels::kColours; ++colour) {
                colours.push_back(Name("b", v, colour));
                b.terms.push_back(colours.back());
            }
            b.constraints.push_back(z3::pbeq(colours, ones.data(), 1));
        }
        for (int c = 0; c < model.clueCount; ++c) {
            const levels::Clue& clue = model.clues[static_cast<std::size_t>(c)];
            for (int colour = 0; colour < levels::kColours && clue.size > 0; ++colour) {
                z3::expr_vector cells(context_);
                for (int i = 0; i < clue.size; ++i) {
                    cells.push_back(b.terms[static_cast<int>(
                        clue.variables[static_cast<std::size_t>(i)] * levels::kColours + colour)]);
                }
                b.constraints.push_back(
                    z3::pbeq(cells, ones.data(), clue.counts[static_cast<std::size_t>(colour)]));
            }
        }
        return b;
    }

    z3::context context_;
    std::vector<Z3Board> boards_;
};

Z3Models& Z3(Encoding encoding) {
    static Z3Models integers(Encoding::Integers);
    static Z3Models booleans(Encoding::Booleans);
    return encoding == Encoding::Integers ? integers : booleans;
}

void BM_CountSolutionsOurs(benchmark::State& state) {
    const auto& models = Models();
    for (auto _ : state) {
        int total = 0;
        for (const levels::ClueModel& model : models) {
            total += levels::CountSolutions(model, 2).count;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["boards"] = static_cast<double>(models.size());
}
BENCHMARK(BM_CountSolutionsOurs)->Unit(benchmark::kMillisecond);

void CountWithZ3(benchmark::State& state, Encoding encoding) {
    Z3Models& z3 = Z3(encoding);
    for (auto _ : state) {
        int total = 0;
        for (std::size_t b = 0; b < z3.size(); ++b) {
            total += z3.Count(b, 2);
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["boards"] = static_cast<double>(z3.size());
}
BENCHMARK_CAPTURE(CountWithZ3, Integers, Encoding::Integers)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountWithZ3, Booleans, Encoding::Booleans)->Unit(benchmark::kMillisecond);

// The largest board alone (8 x 9, 34 colour cells).
void BM_CountSolutionsLargestBoard(benchmark::State& state) {
    const levels::ClueModel* largest = &Models().front();
    for (const levels::ClueModel& model : Models()) {
        largest = model.variableCount > largest->variableCount ? &model : largest;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(levels::CountSolutions(*largest, 2).count);
    }
}
BENCHMARK(BM_CountSolutionsLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_GradeAll(benchmark::State& state) {
    for (auto _ : state) {
        int total = 0;
        for (const levels::ClueModel& model : Models()) {
            total += levels::GradeBoard(model).grade;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_GradeAll)->Unit(benchmark::kMillisecond);

// The console report, then how many times faster our solver was than z3.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                milliseconds_[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
                    1e3;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ours = milliseconds_.find("BM_CountSolutionsOurs");
        if (ours == milliseconds_.end() || ours->second <= 0) {
            return;
        }
        for (const char* encoding : {"Integers", "Booleans"}) {
            const auto z3 = milliseconds_.find(std::string("CountWithZ3/") + encoding);
            if (z3 == milliseconds_.end()) {
                continue;
            }
            std::array<char, 160> line{};
            std::snprintf(line.data(), line.size(),
                          "all boards: ours %.3f ms, z3 (%s) %.1f ms: ours is %.0f times faster\n",
                          ours->second, encoding, z3->second, z3->second / ours->second);
            GetOutputStream() << line.data() << std::flush;
        }
    }

  private:
    std::map<std::string, double> milliseconds_;
};

// Both solvers must count the same on every board, or the times mean nothing.
bool SolversAgree() {
    const auto& models = Models();
    for (const Encoding encoding : {Encoding::Integers, Encoding::Booleans}) {
        Z3Models& z3 = Z3(encoding);
        for (std::size_t b = 0; b < models.size(); ++b) {
            const int ours = levels::CountSolutions(models[b], 2).count;
            const int theirs = z3.Count(b, 2);
            if (ours != theirs) {
                std::fprintf(stderr, "board %zu: ours %d, z3 %d solutions\n", b, ours, theirs);
                return false;
            }
        }
    }
    std::printf("both solvers agree on all %zu boards\n", models.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !SolversAgree()) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
