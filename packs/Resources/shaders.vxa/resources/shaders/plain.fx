// Draws a mesh in one flat colour.
float4 colour;

float4 PlainPixel() : COLOR0
{
	return colour;
}
