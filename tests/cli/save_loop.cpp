// The saving child of tools/save_kill_test.sh.
//   af_save_loop DIR loop    load the save set in DIR, then save it again and again, each time with
//                            the next generation number stamped into all five records (until killed)
//   af_save_loop DIR check   load the set as the game does at start and print what it found:
//                            "generation N", "new game" or "MIXED a b c d e" (exit 1), plus whether a
//                            cut-off save was finished or its temporaries removed
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/model_all_data.h"
#include "platform/files/files.h"
#include "platform/log/log.h"

namespace {

void Stamp(af::ModelAllData& m, int generation) {
    m.MainData().money = generation;
    m.ShopData().roleCount = generation;
    m.ExcavateData().count = generation;
    m.SmeltData().smeltObjects[0].price = generation;
    m.ShopUpGradeData().showMoney = generation;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "loop") != 0 && std::strcmp(argv[2], "check") != 0)) {
        std::fprintf(stderr, "usage: af_save_loop DIR loop|check\n");
        return 2;
    }
    af::log::SetLevel(af::log::Level::off);
    af::files::SetDataDir(argv[1]);
    af::ModelAllData m;
    m.Load();
    const af::ModelAllData::LoadReport& report = m.loadReport();
    if (std::strcmp(argv[2], "loop") == 0) {
        for (int generation = m.MainData().money + 1;; ++generation) {
            Stamp(m, generation);
            m.Save();
        }
    }

    const int g[5] = {m.MainData().money, m.ShopData().roleCount, m.ExcavateData().count,
                      m.SmeltData().smeltObjects[0].price, m.ShopUpGradeData().showMoney};
    const af::ConfigInitialLoadData& tables = m.InitialLoadData();
    const bool fresh = g[0] == tables.startMoney && g[1] == 0 && g[2] == 0 &&
                       g[3] == tables.smeltObjectList[0].price && g[4] == 0;
    bool same = true;
    for (int v : g)
        same = same && v == g[0];
    // After a start the folder holds the five files and nothing else.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(af::ModelAllData::FolderPath())) {
        (void)entry;
        ++entries;
    }
    if (same)
        std::printf("generation %d", g[0]);
    else if (fresh)
        std::printf("new game");
    else
        std::printf("MIXED %d %d %d %d %d", g[0], g[1], g[2], g[3], g[4]);
    std::printf("%s%s%s%s\n", report.newGame ? " (set up now)" : "",
                report.finishedInterruptedSave ? " finished-cut-off-save" : "",
                report.removedTemporaries > 0 ? " removed-temporaries" : "",
                entries != 5 ? " EXTRA-FILES" : "");
    return (same || fresh) && entries == 5 && report.rebuilt.empty() ? 0 : 1;
}
