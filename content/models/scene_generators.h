#pragma once
// The model kit's primitives as scene-file model generators, so a layout file can ask for
//
//   "model": {"generator": "rounded_box", "size": [2, 1, 0.8], "radius": 0.1, "color": "#c69c6d"}
//
// Generators (every one also takes "color", and the lumpy-surface trio "roughness" (amplitude in
// model units, 0 smooth), "roughnessScale" (bumps per unit) and "seed"):
//   rounded_box  size [x,y,z], radius, steps
//   ellipsoid    radii [x,y,z], segments, rings            (a sphere: equal radii)
//   capsule      from [x,y,z], to [x,y,z], radius, segments
//   cylinder     height, radius, radiusTop (-1: same as radius), segments, bevel
//   cone         height, radius, segments
//   torus        majorRadius, minorRadius, segmentsAround, segmentsTube
//   lathe        profile [[radius, height], ...] bottom to top, segments
//   tube         points [[x,y,z], ...], radii [r, ...] (one, or one per point), segmentsAround,
//                samplesPerSpan, caps
//   extrusion    outline [[x,y], ...] counter-clockwise, depth (along z)
// A list of the wrong length logs a line and yields no mesh (the object draws nothing).
namespace af::scenefile {
class ModelRegistry;
}

namespace af::models {

void RegisterSceneGenerators(scenefile::ModelRegistry& models);

}  // namespace af::models
