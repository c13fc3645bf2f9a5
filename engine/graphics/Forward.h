// Reference types of the graphics, text and audio classes, for headers that only hold
// or pass references.
#pragma once

#include "engine/core/Forward.h"

// GL names, vertex data, textures, programs and render states.
OVIX_REF(ovix_Disposable, java_lang_Object);
OVIX_REF(ovix_GLBufferName, ovix_Disposable);
OVIX_REF(ovix_GLTextureName, ovix_Disposable);
OVIX_REF(ovix_VertexFormat, java_lang_Object);
OVIX_REF(ovix_VertexArray, java_lang_Object);
OVIX_REF(ovix_GLBuffer, ovix_VertexFormat);
OVIX_REF(ovix_TextureFormat, java_lang_Object);
OVIX_REF(ovix_Texture, ovix_TextureFormat);
OVIX_REF(ovix_Texture__array, Object);
OVIX_REF(ovix_Program, java_lang_Object);
OVIX_REF(ovix_ShaderProgram, ovix_Program);
OVIX_REF(ovix_ShaderProgram__array, Object);
OVIX_REF(ovix_RenderState, java_lang_Object);
OVIX_REF(ovix_StandardRenderState, ovix_RenderState);

// 2D drawing.
OVIX_REF(ovix_Rect, ovix_Object);
OVIX_REF(ovix_Drawable, ovix_Object);
OVIX_REF(ovix_Image, ovix_Drawable);
OVIX_REF(ovix_FrameShape, ovix_Object);
OVIX_REF(ovix_Image__array, Object);

// The sprite atlas.
OVIX_REF(ovix_SpriteSheet, java_lang_Object);
OVIX_REF(ovix_SpriteSheet__array, Object);
OVIX_REF(ovix_SpriteQuad, ovix_Object);
OVIX_REF(ovix_SpriteQuad__array, Object);

// Rectangles, points and vectors.
OVIX_REF(ovix_RectF, java_lang_Object);
OVIX_REF(ovix_RectFP, java_lang_Object);
OVIX_REF(ovix_PointFP, ovix_Object);
OVIX_REF(ovix_Vec4f, java_lang_Object);

// Matrices and affine transforms.
OVIX_REF(ovix_Matrix4f, java_lang_Object);
OVIX_REF(ovix_Matrix4FP, ovix_Object);
OVIX_REF(ovix_Affine2f, ovix_Object);
OVIX_REF(ovix_AffineFP, ovix_Object);

// Animation curves.
OVIX_REF(ovix_AnimCurve, ovix_Loadable);
