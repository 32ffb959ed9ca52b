// Each save record read from any text: refused with an error, or read into a record whose saved text
// reads back to the same text. The first byte picks the record, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/config_excavate_data.h"
#include "data/config_main_data.h"
#include "data/config_shop_data.h"
#include "data/config_shop_upgrade_data.h"
#include "data/config_smelt_data.h"
#include "fuzz_check.h"
#include "platform/json/json.h"

namespace {

template <typename T>
void ReadRecord(std::string_view text) {
    T record;
    af::json::ReadError error;
    if (!af::json::FromText(text, record, &error)) {
        AF_FUZZ_CHECK(!error.Text().empty());
        return;
    }
    const std::string saved = af::json::ToText(record);
    T back;
    AF_FUZZ_CHECK(af::json::FromText(saved, back));
    AF_FUZZ_CHECK(af::json::ToText(back) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0:
            ReadRecord<af::ConfigMainData>(text);
            break;
        case 1: {
            ReadRecord<af::ConfigShopData>(text);
            // The display map is rebuilt from the two stored lists at load: it must cope with any.
            af::ConfigShopData shop;
            if (af::json::FromText(text, shop)) {
                shop.Init();
                shop.Save();
            }
            break;
        }
        case 2:
            ReadRecord<af::ConfigExcavateData>(text);
            break;
        case 3:
            ReadRecord<af::ConfigSmeltData>(text);
            break;
        case 4:
            ReadRecord<af::ConfigShopUpGradeData>(text);
            break;
    }
    return 0;
}
