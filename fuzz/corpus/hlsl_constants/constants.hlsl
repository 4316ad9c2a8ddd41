float4x4 WorldViewProjMat;
float4 Tint : register(c6);
row_major float4x3 Bones[20] : register(c10);
static float Hidden = 1.0;
sampler2D BaseTexture : register(s2);
bool UseFog;
int Count;
struct Output { float4 position : POSITION; };
Output VX5VertexShader(float4 position : POSITION)
{
    Output output;
    output.position = mul(position, WorldViewProjMat);
    return output;
}
