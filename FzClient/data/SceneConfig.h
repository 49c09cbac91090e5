#pragma once
#include <list>
#include <map>
#include <string>

namespace GEngine {

// The game parameter table and the decoration models of each scene, from
// "/res/scene.dat".
constexpr int kSceneParamCount = 250;
constexpr int kDefaultSceneParam = 30;
// Parameter 19 (the request signature) is stored less this offset.
constexpr int kSignatureParam = 19;
constexpr int kSignatureOffset = 2000;

using SceneModelMap = std::map<int, std::list<int>>;

// Every parameter to its default, 30.
void resetSceneParams(int (&params)[kSceneParamCount]);

// Reads the file into params (parameter 19 then raised by 2000) and adds each
// scene's model list to models (a scene listed twice keeps its first list). A
// file that cannot be read, or whose parameters, scene index or model lists do
// not lie inside it, is refused whole: false, params and models unchanged.
bool LoadSceneConfig(const std::string& path, int (&params)[kSceneParamCount], SceneModelMap& models,
                     std::string* error = nullptr);
bool loadSceneConfigBytes(const std::string& bytes, int (&params)[kSceneParamCount], SceneModelMap& models,
                          std::string* error = nullptr);

} // namespace GEngine
