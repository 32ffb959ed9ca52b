#pragma once
// Which terrain shading package a terrain system draws its chunks with. It decides how the mesher
// packs the splat weights into vertex channels: HighDefinitionPipeline splits one weight vector into
// two 2-float channels, TangentTerrainShader needs tangents, PackedSplatShader packs 32 layers into
// floats. The other values use the plain four 4-float weight channels.
namespace burrow {

enum class TerrainMaterialType : int {
    Standard = 0,
    HighDefinitionPipeline = 1,
    LightweightPipeline = 2,
    UniversalPipeline = 3,
    TangentTerrainShader = 4,
    PackedSplatShader = 5,
};

}  // namespace burrow
