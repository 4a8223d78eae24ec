#version 330 core
// Only the depth buffer is written. Leaving gl_FragDepth alone keeps the
// early depth test, which the software rasteriser needs to stay fast.
void main()
{
}
