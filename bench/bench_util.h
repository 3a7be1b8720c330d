#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace tavlino::bench {

// Seconds one call of f takes.
template<typename F> double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs ours and the anchor alternately runs times each and prints both medians and the
// closing "ratio NAME VALUE" line that bench/run collects.
template<typename Ours, typename Anchor>
double compare(const char* name, int runs, Ours&& ours, Anchor&& anchor)
{
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(seconds(ours));
        b.push_back(seconds(anchor));
    }
    const double mo = median(a), ma = median(b);
    std::printf("%s: ours %.2f ms, anchor %.2f ms (medians of %d)\n", name, mo * 1e3, ma * 1e3,
                runs);
    std::printf("ratio %s %.3f\n", name, mo / ma);
    return mo / ma;
}

} // namespace tavlino::bench
