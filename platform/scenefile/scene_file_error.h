#pragma once
// One problem found in a scene or prefab file: which file, where in it (a JSON pointer such as
// "/objects/12/components/0/type", "" for the whole document) and what is wrong.
//
//   Scene_03.json: /objects/12/components/0/type: unknown component "BoxColider"
#include <string>
#include <vector>

namespace af::scenefile {

struct SceneFileError {
    std::string file;
    std::string path;
    std::string message;
    // "<file>: <path>: <message>" (the path part left out when it is empty).
    std::string Text() const;
};

// Every error's Text(), one per line.
std::string JoinErrors(const std::vector<SceneFileError>& errors);

}  // namespace af::scenefile
