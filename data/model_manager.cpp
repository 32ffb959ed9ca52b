/*
 * Holds one model per concrete type in a map keyed by type, and loads each model as it is
 * registered.
 */
#include "data/model_manager.h"

#include "data/model_all_data.h"
#include "data/model_check_out_panel.h"
#include "data/model_is_show_panel.h"
#include "platform/log/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

namespace af {
namespace {

// A local static, so the map exists by the first call, whenever that comes.
std::map<std::type_index, std::unique_ptr<ModelBase>>& Models() {
    static std::map<std::type_index, std::unique_ptr<ModelBase>> models;
    return models;
}

}  // namespace

// Turns "af::ModelAllData" into "ModelAllData" for the log. The demangled buffer is allocated with
// malloc, hence the free, which accepts null; if demangling fails, the raw name is used.
std::string ModelManager::TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void ModelManager::Register() {
    RegisterAll(std::make_unique<ModelAllData>());
    RegisterAll(std::make_unique<ModelCheckOutPanel>());
    RegisterAll(std::make_unique<ModelIsShowPanel>());
}

void ModelManager::RegisterAll(std::unique_ptr<ModelBase> model) {
    if (!model) return;
    // The dynamic type of the model: typeid of a plain reference, not of an expression with a call.
    const ModelBase& registered = *model;
    const std::type_info& type = typeid(registered);
    // A second model of the same type is logged and destroyed without being loaded.
    if (Find(type, false)) {
        log::Get("data")->error("{}数据模型重复注册！", TypeName(type));
        return;
    }
    // Taken before the move, which empties model; Load then runs with the model already in the
    // map.
    ModelBase* raw = model.get();
    Models().emplace(std::type_index(type), std::move(model));
    raw->Load();
}

ModelBase* ModelManager::Find(const std::type_info& type, bool logMissing) {
    auto it = Models().find(std::type_index(type));
    if (it != Models().end()) return it->second.get();
    if (logMissing) log::Get("data")->error("{}数据模型未注册！", TypeName(type));
    return nullptr;
}

void ModelManager::Clear() {
    Models().clear();
}

}  // namespace af
