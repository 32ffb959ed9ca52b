#pragma once
// The registry of data models, one per type, for the whole run. Code fetches a model by its type
// each time instead of keeping its own reference.
//
//   ModelManager::Register();                          // at start-up: loads or creates the saves
//   ModelAllData* all = ModelManager::GetModel<ModelAllData>();
#include "data/model_base.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace af {

class ModelManager {
public:
    // Creates and registers, in this order, ModelAllData (whose Load reads or creates the five save
    // files), ModelCheckOutPanel and ModelIsShowPanel.
    static void Register();

    // Stores `model` under its type and calls its Load. A second model of a registered type is
    // refused with an error line; the first stays.
    static void RegisterAll(std::unique_ptr<ModelBase> model);

    // The registered model of type T, or nullptr (with an error line) if there is none.
    template <typename T>
    static T* GetModel() {
        return static_cast<T*>(Find(typeid(T), true));
    }

    // Forgets every model (tests, shutdown). UnLoad is not called.
    static void Clear();

    // "ModelAllData" for af::ModelAllData: the class name without namespaces.
    static std::string TypeName(const std::type_info& type);

private:
    static ModelBase* Find(const std::type_info& type, bool logMissing);
};

}  // namespace af
