#version 330 core
// The off-screen picture over the whole viewport: a strip of four corners
// made from the vertex number, with no vertex array to fill.
out vec2 texCoord;

void main()
{
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    texCoord = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
