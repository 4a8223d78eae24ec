#version 330 core
// Every triangle goes to the faces of the light's depth cube it can touch, in one draw.
layout(triangles) in;
layout(triangle_strip, max_vertices = 18) out;

uniform mat4 cm_mat[6];

// True when all three corners lie beyond one clip plane, so the face would clip the triangle away anyway.
bool outsideFace(vec4 a, vec4 b, vec4 c)
{
    return (a.x > a.w && b.x > b.w && c.x > c.w) || (a.x < -a.w && b.x < -b.w && c.x < -c.w) ||
           (a.y > a.w && b.y > b.w && c.y > c.w) || (a.y < -a.w && b.y < -b.w && c.y < -c.w) ||
           (a.z < -a.w && b.z < -b.w && c.z < -c.w);
}

void main()
{
    // A triangle turned away from the light is culled in every face after
    // its projection; dropping it first saves the six projections and their
    // clipping, which the software rasteriser does on the game's thread. The
    // sign of the determinant of the clip x, y and w of the corners is the
    // side the light sees, the same in every face: any face tells.
    vec4 a = cm_mat[0] * gl_in[0].gl_Position;
    vec4 b = cm_mat[0] * gl_in[1].gl_Position;
    vec4 c = cm_mat[0] * gl_in[2].gl_Position;
    if (determinant(mat3(a.xyw, b.xyw, c.xyw)) <= 0.0)
        return;
    for (int face = 0; face < 6; ++face) {
        vec4 pa = cm_mat[face] * gl_in[0].gl_Position;
        vec4 pb = cm_mat[face] * gl_in[1].gl_Position;
        vec4 pc = cm_mat[face] * gl_in[2].gl_Position;
        if (outsideFace(pa, pb, pc))
            continue;
        gl_Layer = face;
        gl_Position = pa;
        EmitVertex();
        gl_Layer = face;
        gl_Position = pb;
        EmitVertex();
        gl_Layer = face;
        gl_Position = pc;
        EmitVertex();
        EndPrimitive();
    }
}
