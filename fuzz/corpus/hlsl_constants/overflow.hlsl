float4 Big[300];
float4 A : register(c255);
float4x4 B : register(c254);
