#pragma once
// One button on the smelting shelf: the object's picture, and over it a lock with the price while
// the object is locked. Pressing an open object picks it; pressing a locked one offers an
// advertisement that opens it until the shelf is shown again (the record itself stays locked).
//
// Layout: child 0 the picture; child 1 the lock overlay (child 0 the picture again, child 1 the
// price label).
#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace af {

class Button;
class ModelAllData;

class SmeltObjectItem : public Behaviour {
public:
    size_t ID = 0;  // index into the smelt records
    ModelAllData* _allData = nullptr;
    Ref<Button> itemSelectBurron;
    bool isLock = true;

    // Reads the record at `id` and shows it.
    void Init(size_t id);
    void OnClick();

private:
    void Unlock();
    bool listening_ = false;
};

}  // namespace af
